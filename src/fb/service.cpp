// The engine's backup service, reached through the service manager of the chosen mode.
#include "api.h"
#include "charset.h"
#include "connection.h"

#include <vector>

using namespace Firebird;
using namespace Qt::Literals::StringLiterals;

namespace fb {

namespace {

using detail::guarded;
using detail::Status;

std::vector<unsigned char> buffer(IXpbBuilder* b, Status& st) {
    const unsigned char* p = b->getBuffer(&st);
    std::vector<unsigned char> out(p, p + b->getBufferLength(&st));
    b->dispose();
    return out;
}

} // namespace

void backupDatabase(const ConnectParams& params, const QString& backupPath) {
    Status st;
    IUtil* util = master()->getUtilInterface();
    const auto attachSpb = guarded([&] {
        IXpbBuilder* b = util->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        b->insertString(&st, isc_spb_user_name, params.user.toUtf8().constData());
        b->insertString(&st, isc_spb_password, params.password.toUtf8().constData());
        // As for attachments: embedded never falls back to a server.
        b->insertString(&st, isc_spb_config, params.embedded ? "Providers=Engine12" : "Providers=Remote");
        return buffer(b, st);
    });
    const auto startSpb = guarded([&] {
        IXpbBuilder* b = util->getXpbBuilder(&st, IXpbBuilder::SPB_START, nullptr, 0);
        b->insertTag(&st, isc_action_svc_backup);
        b->insertString(&st, isc_spb_dbname, toWin1251(params.path).constData());
        b->insertString(&st, isc_spb_bkp_file, toWin1251(backupPath).constData());
        return buffer(b, st);
    });
    const std::string manager =
        params.embedded
            ? std::string("service_mgr")
            : QString(params.host + u'/' + QString::number(params.port) + u":service_mgr"_s).toStdString();
    IProvider* provider = master()->getDispatcher();
    IService* svc = nullptr;
    try {
        guarded([&] {
            svc = provider->attachServiceManager(&st, manager.c_str(), unsigned(attachSpb.size()),
                                                 attachSpb.data());
            svc->start(&st, unsigned(startSpb.size()), startSpb.data());
            // The service runs until its output is read to the end; a failure arrives with the last read.
            const unsigned char items[] = {isc_info_svc_line};
            std::vector<unsigned char> out(16384);
            for (;;) {
                svc->query(&st, 0, nullptr, sizeof items, items, unsigned(out.size()), out.data());
                const unsigned char* p = out.data();
                if (*p != isc_info_svc_line)
                    break;
                const unsigned len = unsigned(p[1]) | (unsigned(p[2]) << 8);
                if (len == 0)
                    break;
            }
            svc->detach(&st);
            svc = nullptr;
        });
    } catch (...) {
        if (svc)
            svc->release();
        provider->release();
        throw;
    }
    provider->release();
}

} // namespace fb

// The engine's backup and restore services, reached through the service manager of the chosen mode.
#include "api.h"
#include "charset.h"
#include "connection.h"

#include <QFile>

#include <cstring>
#include <vector>

using namespace Firebird;
using namespace Qt::Literals::StringLiterals;

namespace fb {

namespace {

using detail::guarded;
using detail::Status;

// Copies the finished parameter block out of the builder, then disposes the builder; callers keep
// the copy because the pointer from getBuffer belongs to the builder.
std::vector<unsigned char> buffer(IXpbBuilder* b, Status& st) {
    const unsigned char* p = b->getBuffer(&st);
    std::vector<unsigned char> out(p, p + b->getBufferLength(&st));
    b->dispose();
    return out;
}

// Service answers store lengths low byte first: bytes 0x10, 0x02 give 0x0210, that is 528.
unsigned readShort(const unsigned char* p) {
    return unsigned(p[0]) | (unsigned(p[1]) << 8);
}

// Four bytes, low byte first as in readShort; used for the byte count the service asks for through
// standard input.
unsigned readLong(const unsigned char* p) {
    return unsigned(p[0]) | (unsigned(p[1]) << 8) | (unsigned(p[2]) << 16) | (unsigned(p[3]) << 24);
}

// One run of a service: attached to the manager of the mode, started with its action, queried until it ends.
class ServiceRun {
public:
    // The provider comes from the dispatcher and is released by the destructor. The attach block
    // carries the user, the password and the provider config.
    explicit ServiceRun(const ConnectParams& params) : m_provider(master()->getDispatcher()) {
        IUtil* util = master()->getUtilInterface();
        const auto spb = guarded([&] {
            IXpbBuilder* b = util->getXpbBuilder(&m_st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
            b->insertString(&m_st, isc_spb_user_name, params.user.toUtf8().constData());
            b->insertString(&m_st, isc_spb_password, params.password.toUtf8().constData());
            // As for attachments: embedded never falls back to a server.
            b->insertString(&m_st, isc_spb_config,
                            params.embedded ? "Providers=Engine12" : "Providers=Remote");
            return buffer(b, m_st);
        });
        // Embedded mode attaches to the local service manager. Otherwise the name is built from
        // host, port and manager: host db and port 3050 give db/3050:service_mgr.
        const std::string manager =
            params.embedded ? std::string("service_mgr")
                            : QString(params.host + u'/' + QString::number(params.port) + u":service_mgr"_s)
                                  .toStdString();
        // If attaching throws, the constructor never completes and the destructor never runs, so
        // the provider taken above is released here before the error goes on.
        try {
            m_svc = guarded([&] {
                return m_provider->attachServiceManager(&m_st, manager.c_str(), unsigned(spb.size()),
                                                        spb.data());
            });
        } catch (...) {
            m_provider->release();
            throw;
        }
    }
    // The service interface is released directly only when detach throws; the provider is released
    // in every case, last.
    ~ServiceRun() {
        if (m_svc) {
            try {
                m_svc->detach(&m_st);
            } catch (const FbException&) {
                m_svc->release();
            }
        }
        m_provider->release();
    }
    ServiceRun(const ServiceRun&) = delete;
    ServiceRun& operator=(const ServiceRun&) = delete;

    // The start block of an action with its database, backup file and options.
    void start(unsigned char action, const QString& database, const QString& backupFile, int options) {
        IUtil* util = master()->getUtilInterface();
        const auto spb = guarded([&] {
            IXpbBuilder* b = util->getXpbBuilder(&m_st, IXpbBuilder::SPB_START, nullptr, 0);
            b->insertTag(&m_st, action);
            b->insertString(&m_st, isc_spb_dbname, toWin1251(database).constData());
            b->insertString(&m_st, isc_spb_bkp_file, toWin1251(backupFile).constData());
            // Zero options are left out of the block. Backup passes zero, and restore passes the
            // replace or create flag.
            if (options)
                b->insertInt(&m_st, isc_spb_options, options);
            return buffer(b, m_st);
        });
        guarded([&] { m_svc->start(&m_st, unsigned(spb.size()), spb.data()); });
    }

    // One query: what is sent (may be empty), the items asked for, the answer.
    const std::vector<unsigned char>& query(const std::vector<unsigned char>& send,
                                            const std::vector<unsigned char>& items) {
        // Every answer is written into the same 32768-byte buffer, so the returned reference holds
        // only until the next query; each caller parses it fully before asking again.
        guarded([&] {
            m_svc->query(&m_st, unsigned(send.size()), send.empty() ? nullptr : send.data(),
                         unsigned(items.size()), items.data(), unsigned(m_out.size()), m_out.data());
        });
        return m_out;
    }

private:
    Status m_st;
    IProvider* m_provider;
    IService* m_svc = nullptr;
    std::vector<unsigned char> m_out = std::vector<unsigned char>(32768);
};

// A wait of at most a second for the service's next output, so that a long run never blocks a query for good.
std::vector<unsigned char> timeoutBlock() {
    // The block is a tag, a two-byte length of 4, then a four-byte value of 1 stored low byte
    // first, which is a one-second timeout. It is seven bytes long, and the restore loop counts on
    // that size.
    return {isc_info_svc_timeout, 4, 0, 1, 0, 0, 0};
}

// Reads the service's text output until it ends; a failure arrives with the last read.
void drainLines(ServiceRun& run) {
    // The loop goes on while an answer carries non-empty text, or a timeout, not-ready or
    // truncated mark. An answer holding only an empty line ends it.
    const std::vector<unsigned char> items = {isc_info_svc_line};
    std::vector<unsigned char> send = timeoutBlock();
    send.push_back(isc_info_end);
    for (;;) {
        const auto& out = run.query(send, items);
        const unsigned char* p = out.data();
        bool more = false;
        while (p < out.data() + out.size() && *p != isc_info_end) {
            const unsigned char tag = *p++;
            if (tag == isc_info_svc_line) {
                const unsigned len = readShort(p);
                p += 2 + len;
                more = more || len > 0;
            } else if (tag == isc_info_svc_timeout || tag == isc_info_data_not_ready ||
                       tag == isc_info_truncated) {
                more = true;
            } else {
                // An unknown tag stops parsing of this answer, because its length layout is not
                // known here.
                break;
            }
        }
        if (!more)
            return;
    }
}

} // namespace

// The server writes the backup to backupPath itself; its lines are read only to wait until it
// ends.
void backupDatabase(const ConnectParams& params, const QString& backupPath) {
    ServiceRun run(params);
    run.start(isc_action_svc_backup, params.path, backupPath, 0);
    drainLines(run);
}

void backupDatabase(const ConnectParams& params, const std::function<void(const char*, qsizetype)>& sink) {
    ServiceRun run(params);
    // The file name stdout makes the service return the backup bytes in to_eof items, which reach
    // sink in the order they arrive.
    run.start(isc_action_svc_backup, params.path, u"stdout"_s, 0);
    const std::vector<unsigned char> items = {isc_info_svc_to_eof};
    std::vector<unsigned char> send = timeoutBlock();
    send.push_back(isc_info_end);
    for (;;) {
        const auto& out = run.query(send, items);
        const unsigned char* p = out.data();
        bool more = false;
        while (p < out.data() + out.size() && *p != isc_info_end) {
            const unsigned char tag = *p++;
            if (tag == isc_info_svc_to_eof) {
                const unsigned len = readShort(p);
                p += 2;
                if (len > 0)
                    sink(reinterpret_cast<const char*>(p), qsizetype(len));
                p += len;
                more = more || len > 0;
            } else if (tag == isc_info_svc_timeout || tag == isc_info_data_not_ready ||
                       tag == isc_info_truncated) {
                more = true;
            } else {
                break;
            }
        }
        if (!more)
            return;
    }
}

void restoreDatabase(const ConnectParams& target, const QString& backupPath, bool replace) {
    ServiceRun run(target);
    // The replace flag overwrites an existing database at target.path; otherwise the create flag
    // is sent.
    run.start(isc_action_svc_restore, target.path, backupPath,
              replace ? isc_spb_res_replace : isc_spb_res_create);
    drainLines(run);
}

void restoreDatabase(const ConnectParams& target, const std::function<qsizetype(char*, qsizetype)>& source,
                     bool replace) {
    ServiceRun run(target);
    run.start(isc_action_svc_restore, target.path, u"stdin"_s,
              replace ? isc_spb_res_replace : isc_spb_res_create);
    // Each round asks for output lines and for a stdin item that tells how many bytes the service
    // wants next.
    const std::vector<unsigned char> items = {isc_info_svc_line, isc_info_svc_stdin};
    // asked is the byte count from the previous answer; ended records that the source has already
    // returned zero bytes.
    unsigned asked = 0;
    bool ended = false;
    for (;;) {
        // The bytes the service asked for go with the next query, as much as one block holds.
        std::vector<unsigned char> send = timeoutBlock();
        if (asked > 0) {
            // A whole backup ends before its bytes do: a service asking past the end reads a broken one.
            if (ended)
                throw Error(u"Копия базы данных оборвана"_s);
            // The send block must fit in 65535 bytes. The seven-byte timeout block plus a tag, two
            // length bytes and the closing end tag take 11, so room is 65524. If 100000 bytes are
            // asked, this round sends 65524 and the service asks again for the rest.
            const unsigned room = 65535 - unsigned(send.size()) - 4;
            const unsigned want = std::min(asked, room);
            std::vector<char> data(want);
            const qsizetype got = source(data.data(), qsizetype(want));
            if (got < 0)
                throw Error(u"Не удалось прочитать копию базы данных"_s);
            // A zero read is still sent, as an empty line that tells the service its input ended.
            // If the service asks again after that, the next round throws.
            ended = got == 0;
            // The engine takes the bytes of its standard input as a "line" item of the send block.
            send.push_back(isc_info_svc_line);
            // The length goes low byte first: got 300 is sent as 0x2C, 0x01.
            send.push_back(static_cast<unsigned char>(got & 0xff));
            send.push_back(static_cast<unsigned char>((got >> 8) & 0xff));
            send.insert(send.end(), data.begin(), data.begin() + got);
        }
        send.push_back(isc_info_end);
        const auto& out = run.query(send, items);
        const unsigned char* p = out.data();
        bool more = false;
        // asked is cleared each round, so an answer without a stdin item leads to a next round
        // that sends only the timeout block.
        asked = 0;
        while (p < out.data() + out.size() && *p != isc_info_end) {
            const unsigned char tag = *p++;
            if (tag == isc_info_svc_line) {
                const unsigned len = readShort(p);
                p += 2 + len;
                more = more || len > 0;
            } else if (tag == isc_info_svc_stdin) {
                asked = readLong(p);
                p += 4;
                more = more || asked > 0;
            } else if (tag == isc_info_svc_timeout || tag == isc_info_data_not_ready ||
                       tag == isc_info_truncated) {
                more = true;
            } else {
                break;
            }
        }
        // With no text, no bytes asked and no waiting mark in the answer, the restore has ended.
        if (!more)
            return;
    }
}

} // namespace fb

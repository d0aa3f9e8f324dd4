#pragma once
#include <QString>

#include <functional>
#include <stdexcept>

namespace kladr {

// Why a load failed, in Russian, for the user.
class LoadError : public std::runtime_error {
public:
    explicit LoadError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

struct LoadSummary {
    qint64 places = 0, streets = 0;
    qint64 outdated = 0;  // rows whose actuality is not "00"
    qint64 malformed = 0; // rows whose code is not 13 (17) digits
};

// Makes the classifier database `out` from the published files KLADR.DBF and STREET.DBF of the folder `dir`
// (dBase, text in code page 866): the current rows only, the codes cut to 11 and 15 digits. The database is
// built beside `out` under another name and put in its place only when complete, so a failed load leaves the
// previous classifier as it was. `progress` hears now and then how far it is ("Прочитано строк: N").
LoadSummary LoadClassifier(const QString& dir, const QString& out,
                           const std::function<void(const QString& stage)>& progress = {});

} // namespace kladr

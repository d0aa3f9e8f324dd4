#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class TNKDm;

namespace ctl {

using Command = std::function<int(const QStringList& args, TNKDm& dm)>;

// backup, restore and check-sums: the service functions of the program for administrators and scheduled jobs.
void AddServiceCommands(std::map<QString, Command>& commands);
// Their lines of the usage text.
QString ServiceUsage();

} // namespace ctl

#pragma once
#include <QDateTime>
#include <QString>

namespace service {

// A date and time written with a format of the settings file ([backup] name, [archive] name), as the program
// has always written them: yyyy and yy the year, mm and m the month (the minutes after an hour), dd and
// d the day, hh and h the hour, nn and n the minutes, ss and s the seconds, zzz the milliseconds; letters in
// quotes and any other character stand as they are. Case does not matter.
QString FormatDateTime(const QString& format, const QDateTime& when);

} // namespace service

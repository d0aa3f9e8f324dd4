#pragma once
#include <QByteArray>
#include <QString>

namespace fb {

// The connection's character set is WIN1251; every text crosses into and out of the engine here.
QString fromWin1251(const char* data, qsizetype size);
inline QString fromWin1251(const QByteArray& b) { return fromWin1251(b.constData(), b.size()); }
// Throws fb::Error naming the first character that WIN1251 cannot hold, so nothing is stored changed.
QByteArray toWin1251(const QString& text);
// True when every character of the text has a WIN1251 code.
bool fitsWin1251(const QString& text);

} // namespace fb

#pragma once
#include <QStringList>
#include <QTextStream>

class TNKDm;

// vanorctl load-kladr DIR [--out PATH]: the address classifier from the published files of DIR, written to
// PATH or to kladr.fdb in the classifier folder of vanor.ini.
int loadKladrCommand(const QStringList& args, TNKDm& dm, QTextStream& out, QTextStream& err);

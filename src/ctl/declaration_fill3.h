#pragma once
#include <QTextStream>

class TA19NDS_dm;

// vanorctl declaration fill-3 NMR --db PATH [--replace]: section 3 of the open declaration proposed from the
// books of its period and stored; values already typed are replaced only with --replace.
int fillSection3Command(TA19NDS_dm& a19, bool replace, QTextStream& out, QTextStream& err);

#pragma once
#include "toglav_doc_fm.h"

// The correction invoice window: the header of an issued correction invoice (code Rk), the invoice it
// corrects, and its lines with their quantity, price and amounts before and after the change. It is the
// invoice window over a correction: bound to its entry by key, with the same closing and copying rules;
// whenever the lines change, their increases are written into the entry's sales side and their decreases into
// its purchase side.
class TOGLAV_Kor_fm : public TOGLAV_Doc_fm {
    Q_OBJECT
public:
    TOGLAV_Kor_fm(TNKDm& nk, TOGLAV_fm& list, qint64 copyOf, QWidget* parent = nullptr);

    // The editor the register window runs for corrections; returns whether an entry was stored.
    static bool Run(TOGLAV_fm& list, qint64 copyOf);
};

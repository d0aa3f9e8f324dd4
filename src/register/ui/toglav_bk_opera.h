#pragma once
#include <QDialog>

#include <array>

class TNKDm;
namespace core {
class TNKEditEh;
}

// The kind-of-operation editor of an entry: up to three two-character codes, each with a lookup into the
// list of kinds of operation; OK joins the codes given with ";".
class TOGLAV_bk_Opera : public QDialog {
    Q_OBJECT
public:
    TOGLAV_bk_Opera(TNKDm& nk, const QString& opera, QWidget* parent = nullptr);
    QString opera() const;

    std::array<core::TNKEditEh*, 3> eCode{};

private:
    bool KnownOpera(const QString& code) const;

    TNKDm& m_nk;
};

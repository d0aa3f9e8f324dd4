#pragma once
#include "service/files.h"

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// The progress of a long copy: a window with a bar comes up when the copy lasts more than a second;
// "Прервать" stops the copy (which then fails as a whole, leaving nothing half-written).
class CopyProgress {
public:
    CopyProgress(QWidget* parent, const QString& text);
    ~CopyProgress();
    service::Progress callback();

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

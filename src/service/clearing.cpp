/*
 * Runs the database's service procedures: ResetMarks calls ZZ_METK, and ClearData first writes a
 * backup copy under a name no file in the backup folder has and only then calls ZZ_CLEAR with
 * "ALL" or "DOC".
 */
#include "clearing.h"

#include "backup.h"
#include "files.h"

#include "core/nkdm.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace service {

void ResetMarks(TNKDm& dm) {
    dm.ExecWrite(u"execute procedure ZZ_METK"_s);
}

QString ClearBackupName(const TNKDm& dm) {
    const QString base = DefaultBackupName(dm);
    QString name = base;
    // Numbering starts at 2: when a file with the base name exists, "<base>_2", "<base>_3" and so
    // on are tried until one is free.
    for (int n = 2; QFileInfo::exists(BackupFile(dm, name)); ++n)
        name = base + u'_' + QString::number(n);
    return name;
}

QString ClearData(TNKDm& dm, ClearKind kind) {
    // The backup folder must be an absolute path other than the root, and must exist or be
    // creatable, before any copy is written.
    if (!IsUsableDir(dm.BackupDir()) || !EnsureDir(dm.BackupDir()))
        throw Failure(u"Неправильно указан каталог резервных копий: "_s + dm.BackupDir());
    const QString file = BackupFile(dm, ClearBackupName(dm));
    // A failing copy throws here, so ZZ_CLEAR never runs without a copy.
    CreateBackup(dm, file);
    dm.ExecWrite(u"execute procedure ZZ_CLEAR(:T_)"_s,
                 {{u"T_"_s, fb::Value(kind == ClearKind::All ? u"ALL"_s : u"DOC"_s)}});
    return file;
}

} // namespace service

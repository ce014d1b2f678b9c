#pragma once
// Writes that fail part-way through the real write path, as on a disk that fills up: the write
// runs in a child process whose files cannot grow beyond a given size.
#include "platform/FileService.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace testing_seams {

// Runs `step` in a child process in which no file can grow beyond `limit` bytes (a longer write
// fails with EFBIG instead of a signal) and returns the text `step` returned there; nothing when
// the child did not end normally. The child leaves through _exit: nothing of the test runs twice.
std::optional<QString> InChildWithFileLimit(qint64 limit, const std::function<QString()> &step);

// Runs `step` in a child process that the permission bits of files bind (as the superuser, the
// child becomes nobody), so that a file of mode 000 cannot be read there; returns the text `step`
// returned there, nothing when the child did not end normally.
std::optional<QString> InChildWithoutPrivileges(const std::function<QString()> &step);

// The file at path made unreadable (mode 000) in a folder that others may enter, so that in
// InChildWithoutPrivileges it is there but cannot be read; false when the modes could not be set.
bool MakeUnreadable(const QString &path);

// The names in dir, hidden ones included, that are not in `expected`: a temporary file left
// behind shows here.
QStringList UnexpectedEntries(const QString &dir, const QStringList &expected);

// The bytes of the file at path; empty when it cannot be read.
QByteArray FileBytes(const QString &path);

// How the suite's other program may save a file: over it in place (opened, emptied and written),
// or as a new file renamed over it.
enum class SaveKind { InPlace, ByRename };
constexpr SaveKind kSaveKinds[] = {SaveKind::InPlace, SaveKind::ByRename};
const char *SaveKindName(SaveKind kind);

// Saves data at path as the other program would; false when the save failed.
bool SaveAsOtherProgram(const QString &path, const QByteArray &data, SaveKind kind);

// A FIFO at path; false when none could be made.
bool MakeFifo(const QString &path);

// Names in folder d (ending in "/") that stand for no file: "fifo", "folder", "device" (a link to
// /dev/full), "to-fifo" and "to-folder" (links), each followed by `suffix`. Returns the names,
// empty when one could not be made.
QStringList MakeTargetsThatAreNoFiles(const QString &d, const QString &suffix);

// The type of the node at path (S_IFREG, S_IFLNK, …; a link is not followed); 0 when missing.
unsigned NodeType(const QString &path);

// Sets the writers' seam for the lifetime of the object.
class WriteSeam {
public:
  explicit WriteSeam(platform::WriteSeam seam) : old_(platform::SetWriteSeam(std::move(seam))) {}
  ~WriteSeam() { platform::SetWriteSeam(std::move(old_)); }
  WriteSeam(const WriteSeam &) = delete;
  WriteSeam &operator=(const WriteSeam &) = delete;

private:
  platform::WriteSeam old_;
};

} // namespace testing_seams

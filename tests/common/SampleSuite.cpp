/*
 * Copies a folder tree file by file, going on after a failure.
 */
#include "common/SampleSuite.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace sample_suite {

bool CopyTree(const QString &from, const QString &to) {
  bool all = true;
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString rel = QDir(from).relativeFilePath(it.next());
    QDir(to).mkpath(QFileInfo(rel).path());
    // QFile::copy refuses to overwrite, so a file already in place also gives false.
    if (!QFile::copy(QDir(from).filePath(rel), QDir(to).filePath(rel)))
      all = false;
  }
  return all;
}

} // namespace sample_suite

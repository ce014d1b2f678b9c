#pragma once
// The sample program folder that comes with the sources, for tests that run on a copy of it.
#include <QString>

namespace sample_suite {

inline const QString kSuite = QStringLiteral(TOWAREKA_EXAMPLES "/suite");
inline const QString kTaikai = QStringLiteral("2024市民大会.tai");

// Copies every file of a folder tree into another folder, keeping files already there; false
// when a file could not be copied.
bool CopyTree(const QString &from, const QString &to);

} // namespace sample_suite

#pragma once
// Text in the suite's files is code page 932 (Windows-31J). Everything inside is QString.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace platform {

// Bytes that do not decode become U+FFFD; a read never stops on them.
QString DecodeCp932(QByteArrayView bytes);

// A character that code page 932 cannot hold is written as "?" (one byte).
QByteArray EncodeCp932(const QString &text);

} // namespace platform

// Width of a text in code-page-932 bytes: two per full-width character, one per half-width
// character and one per character the code page cannot hold. The unit of all layout arithmetic.
int32_t LenByte(const QString &text);

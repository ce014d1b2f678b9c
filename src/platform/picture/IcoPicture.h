#pragma once
// ICO and CUR files, as Qt's reader shows them: the first entry of their directory. A PNG inside
// is decoded by our own PNG reader within its entry's bytes, as any PNG; a bitmap inside (at most
// 256 x 256) by Qt's reader, once our look has found its header, palette, rows and mask within
// the entry.
#include "platform/picture/Picture.h"

#include <QByteArray>
#include <QIODevice>
#include <QSize>

namespace platform {

// Whether a file's first bytes (at least 22) are an icon directory's, as Qt's reader knows one.
bool IsIco(const QByteArray &head);

// The entry Qt's reader shows.
struct IcoEntry {
  QSize size;        // a bitmap's; a PNG's is its own header's
  qint64 offset = 0; // its bytes in the file
  qint64 bytes = 0;
  bool png = false;
};
// What our own look at the directory and the entry finds; why it is not read otherwise.
PictureFault ReadIcoHeader(QIODevice &device, IcoEntry *entry);

// The bytes [offset, offset + size) of another device, read as a device of their own: a picture
// inside another file is read as a file, and its reader cannot read past it.
class DeviceRange : public QIODevice {
public:
  DeviceRange(QIODevice *base, qint64 offset, qint64 size);
  qint64 size() const override { return size_; }
  bool isSequential() const override { return false; }
  bool seek(qint64 pos) override;

protected:
  qint64 readData(char *data, qint64 maxSize) override;
  qint64 writeData(const char *, qint64) override { return -1; }

private:
  QIODevice *base_;
  qint64 offset_, size_;
  qint64 at_ = 0; // where the next read starts
};

} // namespace platform

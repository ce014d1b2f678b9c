// The sample program folder's two certificates, horizontal and vertical, printed to PDF page for
// page as the reference images show them: a team's sheet with its member lists and a sheet whose
// name holds a composite character.
#include "SampleCertificates.h"
#include "common/PageImages.h"
#include "common/TestSeams.h"
#include "platform/QtPrintDevice.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PageImages, SampleCertificates) {
  if (!page_images::Available())
    GTEST_SKIP() << "pdftoppm or the IPA fonts are not installed";
  const struct {
    const char *name, *reference;
  } kinds[] = {{"横書賞状", "certificate-horizontal"}, {"縦書賞状", "certificate-vertical"}};
  for (const auto &kind : kinds) {
    SCOPED_TRACE(kind.reference);
    TestSeams seams;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(sample_certificates::Load(dir.path(), QString::fromUtf8(kind.name)));
    const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
    {
      platform::QtPrintDevice device(pdf);
      sample_certificates::Print(device);
    }
    sample_certificates::Unload();
    page_images::ExpectSamePages(pdf, QString::fromLatin1(kind.reference));
  }
}

// The sample pictures that the build lays out, as a first start lists them: the digits are
// drawn in black over each one, inside the text area the list gives it, and must read there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <cmath>
#include <string>

#include "images/cfn_list.h"
#include "model/app_context.h"
#include "platform/fake/fake_platform.h"
#include "settings/program_paths.h"
#include "tests/qt/qt_test_app.h"

namespace vantrel {
namespace {

// The share of light a colour channel gives, on the sRGB curve.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb p) {
  return 0.2126 * Linear(qRed(p)) + 0.7152 * Linear(qGreen(p)) + 0.0722 * Linear(qBlue(p));
}

TEST(SamplePictures, BlackDigitsReadOverEachInItsTextArea) {
  testing::TestApp();
  fake::TempFolder dir;
  // The tool is built beside this test executable.
  QProcess tool;
  tool.start(QCoreApplication::applicationDirPath() + "/vantrel_make_samples",
             {QString::fromStdString(dir.path())});
  ASSERT_TRUE(tool.waitForFinished(30000)) << "vantrel_make_samples did not run";
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

  fake::FakePlatform fp(dir / "vantrel");
  AppContext ctx(fp.platform(), DecideProgramPaths(fp.platform().files));
  ctx.settings.CFNListFile = dir / "support/cfnlist.txt";
  CreateCfnList(ctx);
  LoadCfnList(ctx);
  ASSERT_EQ(ctx.images.Count(), 3);

  for (const ImageEntry& entry : ctx.images.Images()) {
    SCOPED_TRACE(entry.FileName);
    // The list holds the path in lower case; the folder's own spelling finds the file.
    const std::string name = entry.FileName.substr(entry.FileName.rfind('/') + 1);
    const QImage picture(QString::fromStdString(dir / ("main_images/" + name)));
    ASSERT_EQ(picture.size(), QSize(kRoiReferenceWidth, kRoiReferenceHeight));
    const Roi& area = entry.TextArea;
    ASSERT_GT(area.Width(), 0);
    ASSERT_GT(area.Height(), 0);
    double sum = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        sum += Luminance(picture.pixel(x, y));
    const double mean = sum / (static_cast<double>(area.Width()) * area.Height());
    // Against black: the ratio that is commonly asked of body text.
    EXPECT_GE((mean + 0.05) / 0.05, 4.5) << "mean luminance " << mean;
  }
}

}  // namespace
}  // namespace vantrel

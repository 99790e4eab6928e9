/*
 * Checks how programFile chooses between a path beside the running program and one under the
 * sibling ../share folder, depending on which of them holds files. The fixture makes one temporary
 * folder in each place. From their generated names it derives the relative paths passed to
 * programFile and the absolute paths expected back. The test adds a file to the installed folder
 * first and then to the built one, so each answer follows the state the previous step left.
 */
#include "ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Files beside this test program stand for the build folder's, files under ../share for
// an installation's; both live in temporary folders of their own.
class ProgramFilesTest : public ::testing::Test {
 protected:
  ~ProgramFilesTest() override {
    // QTemporaryDir would remove itself only after this body, so emptying it here first is what
    // lets the rmdir below succeed.
    installed.remove();
    QDir().rmdir(shareFolder());  // only when this test made it
  }

  static QString shareFolder() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share"));
  }
  static QString installedTemplate() {
    // Runs from a member initializer, before `installed` is built, so the temporary folder has a
    // parent to be made in.
    QDir().mkpath(shareFolder());
    return shareFolder() + QStringLiteral("/installed-XXXXXX");
  }

  static void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  }

  const QDir programFolder{QCoreApplication::applicationDirPath()};
  QTemporaryDir built{programFolder.filePath(QStringLiteral("built-XXXXXX"))};
  QTemporaryDir installed{installedTemplate()};
  // These depend on `built` and `installed`, which are declared above them and so are initialised
  // first.
  const QString inBuild = QDir(built.path()).dirName() + QStringLiteral("/locale");
  const QString underShare = QDir(installed.path()).dirName() + QStringLiteral("/locale");
  const QString builtPath = programFolder.filePath(inBuild);
  // Cleaned so that "bin/../share/…" compares as the folded path the test expects from
  // programFile.
  const QString installedPath = QDir::cleanPath(programFolder.filePath("../share/" + underShare));
};

TEST_F(ProgramFilesTest, TheBuildsFileWinsThenTheInstalledOneThenTheBuildsIsNamed) {
  ASSERT_TRUE(built.isValid() && installed.isValid());
  // With no files anywhere, the build path is still the one named.
  EXPECT_EQ(programFile(inBuild, underShare), builtPath) << "neither exists";
  touch(installedPath + "/en/Probex.mo");
  EXPECT_EQ(programFile(inBuild, underShare), installedPath) << "installed only";
  touch(builtPath + "/en/Probex.mo");
  EXPECT_EQ(programFile(inBuild, underShare), builtPath) << "both";
}

}  // namespace

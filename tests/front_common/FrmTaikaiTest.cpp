/*
 * Drives the tournament chooser by mouse, keyboard and direct calls, then checks its list, the
 * shared state and the files it leaves. The fixture builds a temporary tree, points BasePath and
 * DataPath into it and swaps LoadTaikaiHook for a recorder, so a decision shows as a LoadCall
 * instead of a parsed file. Paths and files must be in place before a FrmTaikai is made, because
 * its list is already filled when the constructor returns. Messages to the operator collect in
 * seams, and the folder memo under base shows whether a choice was remembered.
 */
#include "front_common/FrmTaikai.h"
#include "common/TestSeams.h"
#include "common/WriteFailure.h"
#include "platform/FileService.h"
#include "shared/ModuleState.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using testing_seams::WriteCp932;

// A snapshot of the shared state at the moment the load hook runs, which is how a test can tell
// that the tables were emptied before the load and not after it.
struct LoadCall {
  QString file;
  QString dataPath;
  int32_t shumokuCount;
  int32_t teamCount;
};

class FrmTaikaiTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    dModTaikai::reset();
    dModTeam::reset();
    dModShoujou::reset();
    QDir(tmp.path()).mkpath("base");
    QDir(tmp.path()).mkpath("data/sub");
    base = tmp.path() + "/base/";
    data = tmp.path() + "/data/";
    BasePath = base;
    DataPath = data;
    // Directory order differs from date order; some files must not be listed.
    WriteCp932(data, "a.tai", {"開催日=2019.02.10", "大会名=冬季大会"});
    // The upper-case extension must be matched too, and the date may follow the name.
    WriteCp932(data, "B.TAI", {"【大会】", "大会名=秋季大会", "開催日=2018.11.03"});
    WriteCp932(data, "c.tai", {"大会名=春季大会  ", "開催日=2019.04.01"});
    // The next three files stay out of the list: d.tai has no date, e.tai has a full-width equals
    // sign after the name's key, and f.tai has a blank before that key.
    WriteCp932(data, "d.tai", {"大会名=日付なし"});
    WriteCp932(data, "e.tai", {"大会名＝全角の等号", "開催日=2020.01.01"});
    WriteCp932(data, "f.tai", {" 大会名=前に空白", "開催日=2020.02.02"});
    // An empty date does not count, so the later 2017.05.05 is used, while the first name stands
    // against the second one.
    WriteCp932(data, "g.tai", {"開催日=", "大会名=再出", "開催日=2017.05.05", "大会名=後の名前"});
    WriteCp932(data, "h.txt", {"大会名=別形式", "開催日=2021.01.01"});
    WriteCp932(data + "sub", "s.tai", {"大会名=下の大会", "開催日=2016.01.01"});

    // Counts other than zero, so that the zeros recorded by the hook prove a reset.
    Taikai.ShumokuCount = 3;
    TeamTaikai.ShumokuCount = 2;
    TeamTaikai.Shumoku.resize(2);
    // The recorder captures this fixture, so TearDown has to put ReadTaikaiFile back before the
    // fixture is destroyed.
    LoadTaikaiHook = [this](const QString &file) {
      calls.append({file, DataPath, Taikai.ShumokuCount, TeamTaikai.ShumokuCount});
    };
  }
  void TearDown() override { LoadTaikaiHook = ReadTaikaiFile; }

  static QStringList Texts(const FrmTaikai &w) {
    QStringList out;
    for (int i = 0; i < w.LstTaikai->count(); ++i)
      out << w.LstTaikai->item(i)->text();
    return out;
  }
  // The click goes to the viewport because an item view receives its mouse events there, and
  // visualItemRect gives coordinates relative to it.
  static void ClickLine(FrmTaikai &w, int row) {
    QListWidgetItem *item = w.LstTaikai->item(row);
    QTest::mouseClick(w.LstTaikai->viewport(), Qt::LeftButton, {},
                      w.LstTaikai->visualItemRect(item).center());
  }
  // The memo lies in the base folder, so changing the data folder does not move it.
  QString Memo() const { return base + "前回ファイル.cfg"; }

  QTemporaryDir tmp;
  QString base;
  QString data;
  QList<LoadCall> calls;
  TestSeams seams;
};

TEST_F(FrmTaikaiTest, ListsDatedTournamentsNewestFirstEachWithItsOwnFile) {
  FrmTaikai w;
  EXPECT_EQ(Texts(w), (QStringList{"2019.04.01  春季大会  ", "2019.02.10  冬季大会",
                                   "2018.11.03  秋季大会", "2017.05.05  再出"}));
  // The file name travels with its line as user data. Sorting by date must keep the pairs
  // together: row 1 shows 2019.02.10 and has to carry a.tai.
  QStringList files;
  for (int i = 0; i < w.LstTaikai->count(); ++i)
    files << w.LstTaikai->item(i)->data(Qt::UserRole).toString();
  EXPECT_EQ(files, (QStringList{"c.tai", "a.tai", "B.TAI", "g.tai"}));
  EXPECT_TRUE(w.CmdHenshuu->isEnabled());
  EXPECT_FALSE(w.CmdShinki->isEnabled());
  EXPECT_FALSE(w.CmdReturn->isEnabled());
  EXPECT_EQ(w.windowTitle(), "大会データの選択");
}

TEST_F(FrmTaikaiTest, DecideLoadsTheChosenFileIntoEmptiedTablesAndRemembersTheFolder) {
  FrmTaikai w;
  w.show();
  QTest::mouseClick(w.CmdReturn, Qt::LeftButton); // disabled: nothing happens
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(calls.isEmpty());

  ClickLine(w, 1);
  ASSERT_TRUE(w.CmdReturn->isEnabled());
  QTest::mouseClick(w.CmdReturn, Qt::LeftButton);

  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0].file, "a.tai");
  EXPECT_EQ(calls[0].dataPath, data);
  // SetUp left 3 and 2 here; zeros mean both counts were cleared before the hook was called.
  EXPECT_EQ(calls[0].shumokuCount, 0);
  EXPECT_EQ(calls[0].teamCount, 0);
  EXPECT_TRUE(TeamTaikai.Shumoku.isEmpty());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_FALSE(TaikaiCancel);

  QFile memo(Memo());
  ASSERT_TRUE(memo.open(QIODevice::ReadOnly));
  // The memo is a single line in the local 8-bit encoding, ended by CR LF.
  EXPECT_EQ(memo.readAll(), (data + "\r\n").toLocal8Bit());
}

TEST_F(FrmTaikaiTest, DoubleClickLoadsAtOnce) {
  FrmTaikai w;
  w.show();
  QListWidgetItem *item = w.LstTaikai->item(2);
  ClickLine(w, 2); // the first click of the double click
  QTest::mouseDClick(w.LstTaikai->viewport(), Qt::LeftButton, {},
                     w.LstTaikai->visualItemRect(item).center());
  // One load in all, although a click and a double click both reached the line.
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0].file, "B.TAI");
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(QFile::exists(Memo()));
}

// A folder memo that cannot be written (here a folder stands under its name) is named to the
// operator; the tournament chosen stays chosen and the name stays what it was.
TEST_F(FrmTaikaiTest, AFolderMemoThatCannotBeWrittenIsNamedAndTheChoiceStands) {
  ASSERT_TRUE(QDir().mkdir(Memo()));
  FrmTaikai w;
  w.show();
  ClickLine(w, 0);
  QTest::mouseClick(w.CmdReturn, Qt::LeftButton);
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_FALSE(w.isVisible());
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, Memo() + "\nに書き込めませんでした");
  EXPECT_EQ(seams.messages[0].title, "大会データの選択");
  EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::Exclamation);
  EXPECT_TRUE(QFileInfo(Memo()).isDir());
}

// Another folder after a click empties the selection, and 決　定 must not close the chooser
// as if a tournament had been loaded.
TEST_F(FrmTaikaiTest, FolderChangeRelistsAndDisablesDecideUntilANewChoice) {
  FrmTaikai w;
  w.show();
  ClickLine(w, 0);
  ASSERT_TRUE(w.CmdReturn->isEnabled());

  // Selecting a folder in the tree sets DataPath with a closing slash added, and the list is
  // rebuilt from that folder alone.
  w.DirData->setCurrentIndex(w.DirModel->index(data + "sub"));
  EXPECT_EQ(DataPath, data + "sub/");
  EXPECT_EQ(Texts(w), QStringList{"2016.01.01  下の大会"});
  EXPECT_FALSE(w.CmdReturn->isEnabled());
  // The direct call goes past the disabled button, so DecideTaikai itself has to refuse when no
  // line is selected.
  w.DecideTaikai();
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_FALSE(QFile::exists(Memo()));

  ClickLine(w, 0);
  QTest::mouseClick(w.CmdReturn, Qt::LeftButton);
  ASSERT_EQ(calls.size(), 1);
  EXPECT_EQ(calls[0].file, "s.tai");
  QStringList lines;
  ASSERT_TRUE(platform::ReadLines(Memo(), lines));
  EXPECT_EQ(lines, QStringList{data + "sub/"});
}

TEST_F(FrmTaikaiTest, CancelReportsThroughStateAndLoadsNothing) {
  // An earlier memo is planted so that the test can see cancelling leave its content as it was,
  // even with a line selected.
  WriteCp932(base, "前回ファイル.cfg", {"/old/"});
  FrmTaikai w;
  w.show();
  ClickLine(w, 0);
  QTest::mouseClick(w.CmdCancel, Qt::LeftButton);
  EXPECT_TRUE(TaikaiCancel);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_TRUE(calls.isEmpty());
  QStringList lines;
  ASSERT_TRUE(platform::ReadLines(Memo(), lines));
  EXPECT_EQ(lines, QStringList{"/old/"});
}

TEST_F(FrmTaikaiTest, CloseBoxAndEscapeAreRefused) {
  FrmTaikai w;
  w.show();
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(seams.messages.size(), 1);
  EXPECT_EQ(seams.messages[0].text, "終了はメニューを選択して下さい");
  EXPECT_EQ(seams.messages[0].title, "画面の終了");
  EXPECT_EQ(seams.messages[0].icon, platform::MsgIcon::None);
  EXPECT_EQ(seams.messages[0].buttons, platform::MsgButtons::Ok);

  // Escape rejects a plain QDialog without asking for a close, so it needs a check of its own
  // besides the close box.
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(TaikaiCancel);
}

// A tournament file that is there but cannot be read is not left out in silence: the operator
// is told which one, and the others are listed as ever.
TEST_F(FrmTaikaiTest, ATournamentFileThatCannotBeReadIsNamed) {
  WriteCp932(data, "z.tai", {"大会名=読めない大会", "開催日=2022.01.01"});
  ASSERT_TRUE(testing_seams::MakeUnreadable(data + "z.tai"));
  // QTemporaryDir creates its folder for the owner alone. Others need the execute bit on it to
  // reach data at all; without it the child could not even list the folder.
  ASSERT_TRUE(QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ExeOwner | QFile::ExeOther));
  // The window is made in the child: its folder view reads folders on a thread of its own, and a
  // fork while that thread holds a lock leaves the child waiting on it for ever.
  const std::optional<QString> said = testing_seams::InChildWithoutPrivileges([] {
    // Messages recorded in the child's memory do not reach the parent, so the child has its own
    // seams and returns them as text: the line count first, then one title|text line for each
    // message.
    TestSeams child;
    FrmTaikai w;
    QStringList out{QString::number(w.LstTaikai->count())};
    for (const platform::Message &m : child.messages)
      out << m.title + u'|' + m.text;
    return out.join(u'\n');
  });
  ASSERT_TRUE(said.has_value());
  // The 4 is the usual listing from SetUp: z.tai adds a message but no line.
  EXPECT_EQ(*said,
            "4\n大会データの選択|読み込めない大会データファイルがあります\n" + data + "z.tai");
}

TEST_F(FrmTaikaiTest, EmptyFolderGivesEmptyList) {
  QDir(tmp.path()).mkpath("empty");
  DataPath = tmp.path() + "/empty/";
  FrmTaikai w;
  EXPECT_EQ(w.LstTaikai->count(), 0);
  EXPECT_FALSE(w.CmdReturn->isEnabled());
}

} // namespace

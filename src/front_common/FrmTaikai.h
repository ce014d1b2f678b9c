#pragma once
// The tournament file chooser "大会データの選択": lists the *.tai files of the data folder, newest
// first, and loads the one chosen. Results go back through the shared state: the loaded
// tournament, DataPath, and TaikaiCancel when キャンセル was pressed (the caller ends the program).
// Only 決　定 and キャンセル close it.
#include "front_common/ButtonsOnlyDialog.h"
#include "shared/dModTaikai.h"
#include "tournament_data/TaikaiFile.h"

#include <QString>

class QFileSystemModel;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;

class FrmTaikai : public ButtonsOnlyDialog {
  Q_OBJECT
public:
  explicit FrmTaikai(QWidget *owner = nullptr);

  void ListTaikaiFiles();
  void DecideTaikai();

  QLabel *LblTitle = nullptr;
  QTreeView *DirData = nullptr; // drive and folder lists in one tree
  QFileSystemModel *DirModel = nullptr;
  QPushButton *CmdHenshuu = nullptr;
  QPushButton *CmdShinki = nullptr;
  QPushButton *CmdCancel = nullptr;
  QPushButton *CmdReturn = nullptr;
  QListWidget *LstTaikai = nullptr;

private:
  void DirData_Change();
  void RevealFolder(const QString &path);
  void CmdCancel_Click();
};

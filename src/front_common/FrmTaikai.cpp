#include "front_common/FrmTaikai.h"

#include "tournament_data/TaikaiList.h"

#include "front_common/FrmStyle.h"
#include "platform/FileService.h"
#include "platform/Ui.h"
#include "print_library/PageText.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "shared/dModTournament.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <memory>

using namespace frm_style;

FrmTaikai::FrmTaikai(QWidget *owner) : ButtonsOnlyDialog(owner) {
  setObjectName(QStringLiteral("FrmTaikai"));
  setWindowTitle(QStringLiteral("大会データの選択"));
  setModal(true);
  setFixedSize(platform::TwipsSize(11280, 7995));
  SetBackground(this, LightYellow);
  setFont(MakeFont(Mincho, 12, true));

  LblTitle = new QLabel(QStringLiteral("大会データの選択"), this);
  LblTitle->setObjectName(QStringLiteral("LblTitle"));
  LblTitle->setFont(MakeFont(Gothic, 24, true));
  LblTitle->setAlignment(Qt::AlignCenter);
  SetForeground(LblTitle, Qt::blue);
  Place(LblTitle, 6330, 270, 4545, 465);

  // The drive list (300, 180) and the folder list below it share one tree.
  DirModel = new QFileSystemModel(this);
  DirModel->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
  DirModel->setRootPath(QString());
  DirData = new QTreeView(this);
  DirData->setObjectName(QStringLiteral("DirData"));
  DirData->setModel(DirModel);
  for (int c = 1; c < DirModel->columnCount(); ++c)
    DirData->hideColumn(c);
  DirData->header()->hide();
  DirData->setFont(MakeFont(Gothic, 9.75, false));
  Place(DirData, 300, 180, 5865, 600 + 1890 - 180);

  const QFont buttonFont = MakeFont(Gothic, 14.25, true);
  CmdHenshuu = new QPushButton(QStringLiteral("諸元編集"), this);
  CmdHenshuu->setObjectName(QStringLiteral("CmdHenshuu"));
  CmdHenshuu->setFont(buttonFont);
  Place(CmdHenshuu, 6390, 1200, 2115, 615);

  CmdShinki = new QPushButton(QStringLiteral("新規大会"), this);
  CmdShinki->setObjectName(QStringLiteral("CmdShinki"));
  CmdShinki->setStyleSheet(QStringLiteral("background-color: yellow;"));
  CmdShinki->setEnabled(false);
  Place(CmdShinki, 6390, 2010, 2115, 615);

  CmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
  CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
  CmdCancel->setFont(buttonFont);
  CmdCancel->setAutoDefault(false);
  Place(CmdCancel, 8715, 1200, 2115, 615);

  CmdReturn = new QPushButton(QStringLiteral("決　定"), this);
  CmdReturn->setObjectName(QStringLiteral("CmdReturn"));
  CmdReturn->setFont(buttonFont);
  CmdReturn->setAutoDefault(false);
  Place(CmdReturn, 8715, 2010, 2115, 615);
  CmdHenshuu->setAutoDefault(false);
  CmdShinki->setAutoDefault(false);

  auto *lblDate = new QLabel(QStringLiteral("開催日"), this);
  lblDate->setAlignment(Qt::AlignCenter);
  SetForeground(lblDate, Qt::blue);
  Place(lblDate, 150, 2700, 1290, 285);
  auto *lblName = new QLabel(QStringLiteral("大会名称"), this);
  lblName->setAlignment(Qt::AlignCenter);
  SetForeground(lblName, Qt::blue);
  Place(lblName, 1950, 2685, 1425, 285);

  LstTaikai = new QListWidget(this);
  LstTaikai->setObjectName(QStringLiteral("LstTaikai"));
  LstTaikai->setSelectionMode(QAbstractItemView::SingleSelection);
  Place(LstTaikai, 270, 3000, 10605, 4860);

  connect(CmdCancel, &QPushButton::clicked, this, &FrmTaikai::CmdCancel_Click);
  connect(CmdReturn, &QPushButton::clicked, this, &FrmTaikai::DecideTaikai);
  // 決　定 follows the selection: without a chosen line there is nothing to decide.
  connect(LstTaikai, &QListWidget::itemSelectionChanged, this, [this] {
    const bool chosen = !LstTaikai->selectedItems().isEmpty();
    CmdReturn->setEnabled(chosen);
    if (chosen && DirData->currentIndex().isValid())
      DataPath = platform::WithSlash(DirModel->filePath(DirData->currentIndex()));
  });
  connect(LstTaikai, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
    if (item == nullptr)
      return;
    LstTaikai->setCurrentItem(item);
    DecideTaikai();
  });

  // Form load: open the tree on the data folder and list it.
  TaikaiCancel = false;
  const QString startPath = QDir::cleanPath(DataPath);
  const QModelIndex start = DirModel->index(startPath);
  if (start.isValid()) {
    DirData->setCurrentIndex(start);
    RevealFolder(startPath);
    // The folders load in the background: open the way to the data folder as each folder on
    // it is listed, and stop once its parent is in, so later browsing is not pulled back.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(DirModel, &QFileSystemModel::directoryLoaded, this,
                    [this, once, startPath](const QString &loaded) {
                      const QString folder = QDir::cleanPath(loaded);
                      if (!startPath.startsWith(folder))
                        return;
                      // The model sorts a listing shortly after announcing it; scroll after that.
                      QTimer::singleShot(200, this, [this, startPath] { RevealFolder(startPath); });
                      if (folder == QFileInfo(startPath).path())
                        disconnect(*once);
                    });
  }
  connect(DirData->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &FrmTaikai::DirData_Change);
  ListTaikaiFiles();
  CmdHenshuu->setEnabled(true);
  CmdReturn->setEnabled(false);
}

void FrmTaikai::RevealFolder(const QString &path) {
  const QModelIndex idx = DirModel->index(path);
  if (!idx.isValid())
    return;
  for (QModelIndex p = idx.parent(); p.isValid(); p = p.parent())
    DirData->expand(p);
  DirData->scrollTo(idx, QAbstractItemView::PositionAtCenter);
}

void FrmTaikai::DirData_Change() {
  const QModelIndex current = DirData->currentIndex();
  if (!current.isValid())
    return;
  DataPath = platform::WithSlash(DirModel->filePath(current));
  ListTaikaiFiles();
}

void FrmTaikai::ListTaikaiFiles() {
  LstTaikai->clear();
  QStringList unreadable;
  for (const TypTaikaiListLine &line : ReadTaikaiList(DataPath, &unreadable)) {
    auto *item = new QListWidgetItem(line.Text, LstTaikai);
    item->setData(Qt::UserRole, line.File);
  }
  CmdReturn->setEnabled(!LstTaikai->selectedItems().isEmpty());
  // A tournament file that is there but cannot be read would be missing from the list without a
  // word: the operator is told which ones.
  if (!unreadable.isEmpty())
    platform::ShowMessage(QStringLiteral("読み込めない大会データファイルがあります\n") + DataPath +
                              unreadable.join(QStringLiteral("\n") + DataPath),
                          QStringLiteral("大会データの選択"), platform::MsgIcon::Exclamation);
}

void FrmTaikai::DecideTaikai() {
  const QList<QListWidgetItem *> chosen = LstTaikai->selectedItems();
  if (chosen.isEmpty())
    return;
  CmdReturn->setEnabled(false);
  CmdCancel->setEnabled(false);
  CmdHenshuu->setEnabled(false);
  CmdShinki->setEnabled(false);

  const QString file = chosen.first()->data(Qt::UserRole).toString();
  Taikai.ShumokuCount = 0;
  Taikai.Shumoku = {TypShumoku{}};
  TeamTaikai.ShumokuCount = 0;
  TeamTaikai.Shumoku.clear();
  ShokaisenCount = 0;
  InitBunshouItem();
  // A fault in the file ends the program inside the loader; tests put their own loader in.
  if (LoadTaikaiHook)
    LoadTaikaiHook(file);
  else
    ReadTaikaiFile(file);

  // Remembered for the next start. A file that cannot be written keeps what it held; the
  // operator is told, since the next start will not open this folder, and the choice stands.
  const QString memo = BasePath + QStringLiteral("前回ファイル.cfg");
  if (!platform::WriteLines(memo, {DataPath}))
    platform::ShowMessage(memo + QStringLiteral("\nに書き込めませんでした"),
                          QStringLiteral("大会データの選択"), platform::MsgIcon::Exclamation);
  CloseFromCode(QDialog::Accepted);
}

void FrmTaikai::CmdCancel_Click() {
  TaikaiCancel = true;
  CloseFromCode(QDialog::Rejected);
}

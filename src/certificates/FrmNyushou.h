#pragma once
// "入賞者の設定": the operator sets who holds each of the four places of a certificate row.
// Edits are kept in a working copy and written into Nyushou (with the issue states adjusted)
// when another row is chosen or the window is left; however it is left, the edits are kept.
#include <QColor>
#include <QDialog>
#include <QList>
#include <array>
#include <cstdint>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;

class FrmNyushou : public QDialog {
  Q_OBJECT
public:
  static constexpr int LineCount = 14;

  explicit FrmNyushou(QWidget *owner = nullptr);

  // One entry that may take a place in the row being edited.
  struct SankashaItem {
    int32_t Sankasha = -1; // index into the event's entries
    int32_t Juni = -1;     // place held, 0..3, or -1
  };

  void FillSankashaList();
  void ShowSankasha();
  void ShowJuni();
  void SetNyushou();

  QPushButton *CmdQuit = nullptr;
  QPushButton *CmdClear = nullptr;
  QComboBox *CmbShumoku = nullptr;
  QList<QLineEdit *> TxtJuni;     // 0 to 13
  QList<QLineEdit *> TxtSankasha; // 0 to 13
  QScrollBar *VScSankasha = nullptr;
  QMenu *MnuJuni = nullptr;
  QAction *Mnu1 = nullptr;
  QAction *Mnu2 = nullptr;
  QAction *Mnu3 = nullptr;
  QAction *Mnu4 = nullptr;
  QAction *Mnu0 = nullptr;

  int32_t CurRow = -1;
  std::array<int32_t, 4> Winner{-1, -1, -1, -1};
  int32_t CurLine = 0;
  bool Changed = false;
  QColor ColorNone;
  QColor ColorJuni;
  QList<SankashaItem> SankashaList;

  void done(int result) override;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void CmbShumoku_Click();
  void TxtJuni_Click(int index, const QPoint &globalPos);
  void GiveJuni(int32_t place);
  void TakeJuni();
  void CmdClear_Click();
  void DrawLine(int line);
  void DrawJuniCells(int line);
  int32_t MarkOf(int32_t sankasha) const;
};

// Shows the manual winner window modally over owner. The caller redraws its grid afterwards;
// with no certificate rows the window opens empty.
void ShowNyushouForm(QWidget *owner = nullptr);

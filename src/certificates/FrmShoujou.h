#pragma once
// "トワレカ": the certificate program's main window. It runs the start-up sequence before it is
// first shown, then shows the certificate definition in use, the winner grid with the issue
// state of every place, the sheet options of pairs, trios and teams, and the print button.
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class FrmWait;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

class FrmShoujou : public QWidget {
  Q_OBJECT
public:
  static constexpr int GridRows = 16;

  explicit FrmShoujou(QWidget *parent = nullptr);
  ~FrmShoujou() override;

  // The start-up sequence, then the window's own preparation. Returns only with a tournament
  // chosen; every other outcome ends the program.
  void Form_Load(const QString &programFolder, const QString &commandLine);

  // Redraws the grid from the certificate rows.
  void ShowShoujouList();

  QColor ColorMitei;
  QColor ColorMihakkou;
  QColor ColorHakkouzumi;
  bool ListReady = false;
  bool CfgLoaded = false;

  QList<QLabel *> Label1;      // 0: the program name
  QList<QLabel *> Label2;      // 0..4 column headings, 5 賞状名
  QList<QLineEdit *> TxtColor; // legend of the three states
  QPushButton *CmdSet = nullptr;
  QPushButton *CmdPrint = nullptr;
  QPushButton *CmdQuit = nullptr;
  QComboBox *CmbShoujou = nullptr;
  QCheckBox *ChkNum = nullptr;
  QCheckBox *ChkPlayer = nullptr;
  QPushButton *CmdSettei = nullptr;
  QGroupBox *Frame1 = nullptr;
  QList<QRadioButton *> OptD; // 全, １, ２, ３
  QGroupBox *Frame2 = nullptr;
  QList<QLineEdit *> TxtT; // first and last team sheet
  QScrollBar *VScShumoku = nullptr;
  QList<QLineEdit *> TxtShumoku; // row labels 0..15
  QList<QLineEdit *> TxtBest4;   // place cells, 4 per row
  FrmWait *Wait = nullptr;       // the waiting window of the start-up, hidden afterwards

  // Event handlers of the buttons.
  void CmdPrint_Click();
  void CmdSet_Click();
  void CmdSettei_Click();
  void CmdQuit_Click();

protected:
  void closeEvent(QCloseEvent *e) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void CmbShoujou_Click();
  void TxtT_Change(int index);
  void TxtBest4_Click(int index);
  void VScShumoku_Change();
  void SetButtonsEnabled(bool on);
  void FitOptionFrames();
  void PaintCell(int index, const QString &status);
};

#pragma once
// "印刷制御": the print-control program's main window. Its start-up opens a tournament; the window
// then shows the pages of the booklet layout as tiles, lets the operator choose the pages to
// print and the print options, and runs the print commands (automatic layout, layout print,
// layout editor, team sheets and the team-result export).
#include "print_control/TeamCommands.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class FrmWait;
class QCheckBox;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QScrollBar;

class FrmInsatsuSeigyo : public QWidget {
  Q_OBJECT
public:
  static constexpr int TileCount = 6;

  explicit FrmInsatsuSeigyo(QWidget *parent = nullptr);
  ~FrmInsatsuSeigyo() override;

  // The start-up sequence, then the window's own preparation. Returns only with a tournament
  // chosen; every other outcome ends the program.
  void Form_Load(const QString &programFolder, const QString &commandLine);

  // Steps of the start-up. programFolder is the executable's folder, commandLine the whole text
  // after the program name ("" for none).
  void StartSystem(const QString &programFolder, const QString &commandLine);
  // A file the program needs in BasePath; ends the program when it is not there.
  void CheckInstalled(const QString &name);
  void OpenFromCommand(const QString &commandLine);
  void SelectTaikai();

  // Redraws the tiles, the page labels, the scroll bar and the option controls from the data.
  void ShowPageList();

  // 多種目参加者色表示 ticked: the option "多種目参加者" is added; unticked: the first one blanked.
  void SetMEntryOption();

  // false disables the eight command buttons; true enables them again, the three team buttons
  // only when the tournament has team-event data. Every print command brackets its work with it.
  void SetCommandButtons(bool on);

  // The page shown on tile k at the current scroll position.
  int32_t TilePage(int k) const;

  // Handlers of the controls.
  void HScPage_Change();
  void OptPage_Click(int index);
  void TxtPage_Click(int index);
  void TxtRange_LostFocus();
  void CmdDelete_Click();
  void OptFont_Click(int index);
  void OptNumber_Click(int index);
  void ChkNumber_Click();
  void ChkMark_Click();
  void ChkKNKNJ_Click();
  void ChkBilingal_Click();
  void ChkMEntry_Click();
  void CmdAuto_Click();
  void CmdInsatsu_Click();
  void CmdLayout_Click();
  void CmdReturn_Click();
  void CmdTeam_Click();
  void CmdTeamE_Click();
  void CmdTeamX_Click();

  // Form variables.
  bool ListReady = false;
  QColor ColorSelected;   // tile of a page that prints
  QColor ColorUnselected; // tile of a page that does not
  bool TeamButtonsOn = false;

  QList<QLabel *> Label1; // 0: the heading
  QLabel *LblDate = nullptr;
  QList<QLabel *> LblPage;         // 0..5 above the tiles, 6 the page count
  QList<QPlainTextEdit *> TxtPage; // the six tiles
  QScrollBar *HScPage = nullptr;
  QPushButton *CmdTeam = nullptr;    // ケリサト印刷
  QPushButton *CmdTeamX = nullptr;   // ケリサトEXCEL
  QPushButton *CmdTeamE = nullptr;   // 団体別
  QPushButton *CmdDelete = nullptr;  // 選択頁削除
  QPushButton *CmdAuto = nullptr;    // 自動印刷
  QPushButton *CmdLayout = nullptr;  // レイアウト
  QPushButton *CmdInsatsu = nullptr; // 印刷実行
  QPushButton *CmdReturn = nullptr;  // 戻　る
  QGroupBox *Frame3 = nullptr;       // 印刷頁
  QList<QRadioButton *> OptPage;     // 全頁, 範囲指定, 選択頁
  QLineEdit *TxtPS = nullptr;        // first page of the range
  QLineEdit *TxtPE = nullptr;        // last page of the range
  QGroupBox *Frame1 = nullptr;       // トーナメント番号表示
  QList<QRadioButton *> OptNumber;   // なし, 順番, シード順
  QCheckBox *ChkNumber = nullptr;    // 所属内順番
  QCheckBox *ChkMark = nullptr;      // 種目略号表示
  QCheckBox *ChkMEntry = nullptr;    // 多種目参加者色表示
  QCheckBox *ChkKNKNJ = nullptr;     // カナ漢字
  QCheckBox *ChkBilingal = nullptr;  // 二国語, only with OPTION YOJ
  QGroupBox *Frame2 = nullptr;       // the print font
  QList<QRadioButton *> OptFont;     // 明朝, ゴシック
  QLabel *PicImage = nullptr;        // hidden; images of the layout print load from their files
  FrmWait *Wait = nullptr;           // the waiting window of the start-up, hidden afterwards

protected:
  void closeEvent(QCloseEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void FitFrames();
  // The window as the team commands see it.
  TeamCommandWindow TeamHost();
  void PaintTile(int k, bool selected);

  bool loaded_ = false;          // Form_Load has set the window up
  bool closingFromCode_ = false; // 戻　る: the close is the program's own
};

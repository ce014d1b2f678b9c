#pragma once
// "団体戦対戦結果詳細印刷レイアウト": the layout of the team sheets before a team print command.
// The operator sets the print area and the grid of tie boxes, the order (running order, or block
// order with ブロック別), per team event 印刷, 改頁 and 改行, and the first page number. 設定完了
// stores them in TeamMeisaiLayout, the team events and FirstPageNo; キャンセル stores nothing but
// the order, which the tick writes at once. Each opening starts in running order.
#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class FrmTeamMeisaiLayout : public QDialog {
  Q_OBJECT
public:
  static constexpr int RowCount = 14;

  explicit FrmTeamMeisaiLayout(QWidget *owner = nullptr);

  // Fills the rows from the scroll position: the team event of each row with its flags.
  void ShowTeamShumokuList();

  void VScShumoku_Change();
  void ChkPrint_Click(int index);
  void ChkPage_Click(int index);
  void ChkCR_Click(int index);
  void ChkBlock_Click();
  void CmdQuit_Click();
  void CmdCancel_Click();

  // Working copies of the team events' 印刷, 改頁 and 改行.
  QList<bool> PrintOn;
  QList<bool> PageOn;
  QList<bool> LineOn;
  bool ListReady = false;

  QLabel *Label1 = nullptr;
  QList<QLabel *> Label8;        // 団体戦種目名, 印刷, 改頁, 改行
  QList<QLineEdit *> TxtShumoku; // rows 0 to 13
  QList<QCheckBox *> ChkPrint;
  QList<QCheckBox *> ChkPage;
  QList<QCheckBox *> ChkCR;
  QScrollBar *VScShumoku = nullptr;
  QLineEdit *TxtL = nullptr;     // 左位置mm
  QLineEdit *TxtT = nullptr;     // 上位置mm
  QLineEdit *TxtR = nullptr;     // 右位置mm
  QLineEdit *TxtB = nullptr;     // 下位置mm
  QLineEdit *TxtH = nullptr;     // 横分割数
  QLineEdit *TxtV = nullptr;     // 縦分割数
  QLineEdit *TxtPage = nullptr;  // 先頭頁番号
  QCheckBox *ChkBlock = nullptr; // ブロック別
  QPushButton *CmdCancel = nullptr;
  QPushButton *CmdQuit = nullptr; // 設定完了

private:
  void Form_Load();
  int32_t ShumokuCount() const;
};

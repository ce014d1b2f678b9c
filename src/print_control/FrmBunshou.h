#pragma once
// The text-template dialog "印刷文章の編集": picks, creates and edits a text template for a text
// placement. 戻　る hands back the name, the text (lines joined with CR LF) and the font in
// SelBunshouName, SelBunshouText and SelBunshouFont; closing it otherwise hands back no text.
#include <QDialog>
#include <QStringList>

class EditArea;
class EditBox;
class QComboBox;
class QListWidget;
class QPushButton;

class FrmBunshou : public QDialog {
  Q_OBJECT
public:
  explicit FrmBunshou(QWidget *owner = nullptr);
  ~FrmBunshou() override;

  void ShowBunshouList();
  void CmbBunshou_Click(int row);

  // The name box: a text field over a list that is always open.
  EditBox *CmbBunshou = nullptr;
  QListWidget *CmbBunshouList = nullptr;
  // The storage index of each name of the list, line for line.
  QStringList LstBunshou;
  EditArea *TxtBunshou = nullptr;
  QComboBox *CmbFont = nullptr;
  QPushButton *CmdReturn = nullptr;

public slots:
  void reject() override;

private:
  void BuildControls();
  void CmbBunshou_LostFocus();
  void TxtBunshou_LostFocus();
  void CmdReturn_Click();

  bool closingFromCode_ = false;
};

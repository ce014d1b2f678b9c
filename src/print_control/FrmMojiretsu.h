#pragma once
// The page-texts dialog "各頁に印刷する固定文字": the fourteen texts printed on the layout pages,
// their every-page and this-page switches (this page is the one the layout editor shows), the
// first page number and the font. Every change is stored at once, or when its box is left.
#include <QDialog>
#include <QList>

class EditBox;
class QCheckBox;
class QComboBox;
class QPushButton;

class FrmMojiretsu : public QDialog {
  Q_OBJECT
public:
  explicit FrmMojiretsu(QWidget *owner = nullptr);
  ~FrmMojiretsu() override;

  void ShowPageMoji();

  QComboBox *CmbFont = nullptr;
  QPushButton *CmdReturn = nullptr;
  QList<QCheckBox *> ChkZenPage;
  QList<QCheckBox *> ChkPage;
  QList<EditBox *> TxtLeft;
  QList<EditBox *> TxtTop;
  QList<EditBox *> TxtSize;
  QList<EditBox *> TxtPage;
  EditBox *TxtKaishi = nullptr;
  bool ListReady = false;

private:
  void BuildControls();
  void ChkZenPage_Click(int i);
  void ChkPage_Click(int i);
  void CmbFont_Click(int index);
  void TxtLeft_LostFocus(int i);
  void TxtTop_LostFocus(int i);
  void TxtSize_LostFocus(int i);
  void TxtPage_LostFocus(int i);
  void TxtKaishi_LostFocus();
};

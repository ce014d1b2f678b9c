#pragma once
// "トワレカ項目設定": switches single text items of the loaded certificate definition on or off.
// Every click writes ShoujouDef.TextOn at once; there is nothing to hand back.
#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QShowEvent;

class FrmShoujouSet : public QDialog {
  Q_OBJECT
public:
  static constexpr int BoxCount = 12;

  explicit FrmShoujouSet(QWidget *owner = nullptr);

  void ShowKoumoku();

  QPushButton *CmdQuit = nullptr;
  QLineEdit *TxtName = nullptr;
  QList<QCheckBox *> ChkKoumoku; // 0 to 11
  QScrollBar *VScKoumoku = nullptr;

protected:
  void showEvent(QShowEvent *e) override;

private:
  void ChkKoumoku_Click(int index);
};

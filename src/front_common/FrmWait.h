#pragma once
// "しばらくお待ち下さい": shown without waiting while the program prepares itself, then hidden.
#include <QWidget>

class FrmWait : public QWidget {
  Q_OBJECT
public:
  explicit FrmWait(QWidget *parent = nullptr);
};

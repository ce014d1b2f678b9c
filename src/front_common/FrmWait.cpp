/*
 * Lays out a light yellow notice window of fixed size with a white-on-green title and two blue
 * lines of text. Everything happens in the constructor; showing and hiding are left to the caller.
 */
#include "front_common/FrmWait.h"

#include "front_common/FrmStyle.h"

#include <QLabel>

using namespace frm_style;

// Qt::Window keeps this a separate window even when a parent is given.
FrmWait::FrmWait(QWidget *parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("FrmWait"));
  setWindowTitle(QStringLiteral("しばらくお待ち下さい"));
  setFixedSize(platform::TwipsSize(7725, 4830));
  SetBackground(this, LightYellow);

  auto *system = new QLabel(QStringLiteral("ミセトラシステム"), this);
  system->setObjectName(QStringLiteral("Label1"));
  system->setFont(MakeFont(Mincho, 24, true));
  system->setAlignment(Qt::AlignCenter);
  SetForeground(system, Qt::white);
  SetBackground(system, QColor(0, 128, 0));
  // Equal margins centre the label: 600 + 6525 leaves 600 of the width 7725, and for the lines
  // below 300 + 7125 leaves 300.
  Place(system, 600, 360, 6525, 780);

  const QFont blueFont = MakeFont(Gothic, 20.25, true, true);
  auto *preparing = new QLabel(QStringLiteral("実行の準備をしています"), this);
  preparing->setObjectName(QStringLiteral("Label2"));
  preparing->setFont(blueFont);
  preparing->setAlignment(Qt::AlignCenter);
  SetForeground(preparing, Qt::blue);
  Place(preparing, 300, 1680, 7125, 600);

  auto *wait = new QLabel(QStringLiteral("しばらくお待ち下さい"), this);
  wait->setObjectName(QStringLiteral("Label3"));
  wait->setFont(blueFont);
  wait->setAlignment(Qt::AlignCenter);
  SetForeground(wait, Qt::blue);
  Place(wait, 300, 2640, 7125, 600);

  auto *empty = new QLabel(this);
  empty->setObjectName(QStringLiteral("Label4"));
  Place(empty, 300, 3600, 7125, 600);

  // Comes after setFixedSize, since centring depends on the window's size.
  frm_style::CentreOnScreen(this);
}

#pragma once
// The layout editor "印刷レイアウト": the pages of the booklet layout (InsatsuSeigyo) drawn one at
// a time, regions drawn and reshaped with the mouse, and the events' leagues, brackets and top
// places, text templates and the roster placed into them. Everything it edits lives in the
// shared state; the window itself keeps only its mouse and drawing state. Only 戻　る closes it.
#include "front_common/ButtonsOnlyDialog.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"

#include <QList>
#include <QRect>
#include <QString>
#include <cstdint>

class EditBox;
struct TypShumoku;
class LayoutPicture;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

// A rectangle in mm from the paper's top-left corner: left, right, top, bottom.
struct TypLayoutRect {
  float X1 = 0;
  float X2 = 0;
  float Y1 = 0;
  float Y2 = 0;
};

class FrmLayout : public ButtonsOnlyDialog {
  Q_OBJECT
public:
  explicit FrmLayout(QWidget *owner = nullptr);
  ~FrmLayout() override;

  // --- the window and the page drawing ---
  void FitPageToPaper();
  void DrawLayoutPage();
  void DrawRubberBand(const TypLayoutRect &r);
  void MoveDragCorner(int32_t x, int32_t y);
  void DrawRyoikiSelected(const TypLayoutRect &r, int32_t h, int32_t v);
  void DrawRyoiki(const TypLayoutRect &r, int32_t h, int32_t v);
  void EraseRyoikiFrame(const TypLayoutRect &r);
  void ShowHaichiLabel(const TypRyoiki &region, int32_t k, const QString &caption);
  // A label with its caption at `at` (pixels of the picture), while the drawing has room for it.
  void PlaceHaichiLabel(const QRect &at, const QString &caption);
  // Where label k of a region stands on the picture, in pixels; empty when none of it can be
  // seen there.
  QRect HaichiLabelRect(const TypRyoiki &region, int32_t k) const;
  // The most placement labels a drawing shows: one for every pixel column and label row of the
  // picture.
  int32_t MaxHaichiLabels() const;
  void ShowRyoikiSettei(int32_t index);
  void HScPage_Change();

  // --- region editing with the mouse (positions in mm as the picture reports them) ---
  void PicPage_MouseDown(float x, float y);
  void PicPage_MouseMove(float x, float y);
  void PicPage_MouseUp(float x, float y);
  void CmdRyouiki_Click();
  void AddRyoiki();
  void UnselectRyoiki();
  void DeleteRyoiki();
  void SelectRyoikiAt(int32_t x, int32_t y);
  void SetReshapeCursor(int32_t x, int32_t y);
  void ReshapeRyoiki(int32_t x, int32_t y);

  // --- the event list and the placements ---
  void ShowShumokuList();
  void TxtLeague_Click(int index);
  void TxtTournament_Click(int index);
  void TxtTop_Click(int index);
  void TxtShumoku_Click(int index);
  void TxtTop_LostFocus(int index);
  void CmdHaichi_Click();
  void CmdMojiretsu_Click();
  void CmdSankasha_Click();
  void CmdTorikeshi_Click();
  void CmdSakujo_Click();
  void CmdClear_Click();
  void CmdPageMoji_Click();
  void ClearRyoikiHaichi();
  void EnableLayoutButtons(bool on);

  // The caption of a placement label: the template name, or the event name and the kind.
  static QString HaichiCaption(const TypHaichi &h);

  // --- controls ---
  LayoutPicture *PicPage = nullptr;
  QList<QLabel *> LblHaichi;
  QScrollBar *HScPage = nullptr;
  QLabel *LblPage = nullptr;
  QPushButton *CmdReturn = nullptr;
  QPushButton *CmdRyouiki = nullptr;
  QPushButton *CmdSakujo = nullptr;
  QPushButton *CmdHaichi = nullptr;
  QPushButton *CmdMojiretsu = nullptr;
  QPushButton *CmdSankasha = nullptr;
  QPushButton *CmdTorikeshi = nullptr;
  QPushButton *CmdClear = nullptr;
  QPushButton *CmdPageMoji = nullptr;
  QList<EditBox *> TxtShumoku;
  QList<EditBox *> TxtLeague;
  QList<EditBox *> TxtTournament;
  QList<EditBox *> TxtTop;
  QScrollBar *VScShumoku = nullptr;
  QLabel *LblTop = nullptr;
  EditBox *TxtBunkatsuH = nullptr;
  EditBox *TxtBunkatsuV = nullptr;
  QList<QRadioButton *> OptTournament;
  QLabel *LblRyouiki = nullptr;

  // --- window state ---
  QString Mode;
  QString Handle;
  int32_t DownX = 0;
  int32_t DownY = 0;
  TypLayoutRect DragRect;
  float PicBoxLeft = 0; // twips
  float PicBoxRight = 0;
  float PicBoxTop = 0;
  float PicBoxBottom = 0;
  QColor ColorMarked;
  QColor ColorPlaced;
  QColor ColorNormal;
  bool ListReady = false;
  int32_t LabelsLoaded = 0;
  int32_t LabelsUsed = 0;

protected:
  void resizeEvent(QResizeEvent *e) override;

private:
  void Form_Load();
  void BuildControls();
  void CmdReturn_Click();
  // The selected region of the current page, or null when the index reaches no region.
  TypRyoiki *SelectedRyoiki();
  // As above, but only a live (not deleted) region: what the placement commands act on.
  TypRyoiki *SelectedLiveRyoiki();
  TypInsatsuPage &CurrentPage();
  void AppendPage();
  void ShowPageLabel();
  void ShowPoint(int32_t x, int32_t y);
  void ShowDragRect();
  void AppendHaichi(TypRyoiki &r, const TypHaichi &h, const QString &caption);
  void MarkItem(int index, int32_t TypShumoku::*field, EditBox *box);
  // The placements of the selected region taken out and their events released, the list left
  // as it is.
  void ReleaseRyoikiHaichi();
  // A grid box left with a text that is no grid count gets its earlier text back.
  void CheckGridBox(EditBox *box);

  bool loaded_ = false;
  int32_t listTop_ = 0; // the event in the list's first row when the list was last drawn
};

// Opens the layout editor modally over owner (the print-control window); returns when 戻　る
// closed it.
void ShowLayoutEditorWindow(QWidget *owner);

#include "desktop/plot3d_wizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <vector>

#include "desktop/closing_dialog_keys.h"
#include "platform/class_table.h"
#include "plot3d/plot_window_services.h"
#include "plot3d_page_widgets.h"

namespace desk {

namespace {

constexpr int kPreviewSize = 200;

}  // namespace

Plot3DWizard::Plot3DWizard(QWidget* parent) : QDialog(parent) {
  setWindowTitle(plot3d_text("Plot3DWizardCaption"));
  auto* outer = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  pages_ = new QStackedWidget(this);

  auto* typePage = new QWidget(pages_);
  auto* typeLayout = new QVBoxLayout(typePage);
  typeLayout->addWidget(new QLabel(plot3d_text("Plot3DWizardPlotType"), typePage));
  type_ = plot3d_radios(typePage, typeLayout,
                        {"Plot3DWizardType0", "Plot3DWizardType1", "Plot3DWizardType2", "Plot3DWizardType3", "Plot3DWizardType4"});
  pages_->addWidget(typePage);

  auto* stylePage = new QWidget(pages_);
  auto* styleLayout = new QVBoxLayout(stylePage);
  styleLayout->addWidget(new QLabel(plot3d_text("Plot3DWizardStyle"), stylePage));
  style_ = plot3d_radios(stylePage, styleLayout, {"", "", ""});
  numbered_ = new QCheckBox(plot3d_text("Plot3DWizardContourNumbers"), stylePage);
  styleLayout->addWidget(numbered_);
  symbol_ = new QComboBox(stylePage);
  symbol_->addItems({".", "x", "+", QString::fromUtf8("\u25A1"), QString::fromUtf8("\u25C7")});
  symbol_->setToolTip(plot3d_text("Plot3DWizardSymbol"));
  styleLayout->addWidget(symbol_);
  size_ = new QSpinBox(stylePage);
  size_->setRange(1, 10);
  size_->setToolTip(plot3d_text("Plot3DWizardSymbolSize"));
  styleLayout->addWidget(size_);
  pages_->addWidget(stylePage);

  auto* colourPage = new QWidget(pages_);
  auto* colourLayout = new QVBoxLayout(colourPage);
  colourLayout->addWidget(new QLabel(plot3d_text("Plot3DWizardColouring"), colourPage));
  colouring_ = plot3d_radios(colourPage, colourLayout,
                             {"Plot3DWizardColouring0", "Plot3DWizardColouring1", "Plot3DWizardColouring2"});
  pages_->addWidget(colourPage);

  row->addWidget(pages_);
  previewLabel_ = new QLabel(this);
  previewLabel_->setFixedSize(kPreviewSize, kPreviewSize);
  row->addWidget(previewLabel_);
  outer->addLayout(row);

  auto* buttons = new QHBoxLayout;
  back_ = new QPushButton(tr("< &Back"), this);
  next_ = new QPushButton(tr("&Next >"), this);
  finish_ = new QPushButton(tr("&Finish"), this);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  buttons->addStretch();
  for (QPushButton* b : {back_, next_, finish_, cancel}) buttons->addWidget(b);
  outer->addLayout(buttons);

  connect(back_, &QPushButton::clicked, this, [this] {
    if (wizard_.back()) show_page();
  });
  connect(next_, &QPushButton::clicked, this, [this] {
    if (wizard_.next()) show_page();
  });
  connect(finish_, &QPushButton::clicked, this, &QDialog::accept);
  click_at_once(*finish_);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  for (QButtonGroup* g : {type_, style_, colouring_}) {
    connect(g, &QButtonGroup::idClicked, this, [this] { read_controls(); });
  }
  connect(numbered_, &QCheckBox::toggled, this, [this] { read_controls(); });
  connect(symbol_, &QComboBox::currentIndexChanged, this, [this] { read_controls(); });
  connect(size_, &QSpinBox::valueChanged, this, [this] { read_controls(); });

  wizard_.onChanged = [this](const plot3d::pages::WizardChoices&) { refresh_preview(); };
  if (FAILED(ts::create_object(plot3d::kPlot3DControlClassName, plot3d::IPlot3DWizardPreview::iid,
                               reinterpret_cast<void**>(preview_.ReleaseAndGetAddressOf()))))
    preview_.Reset();
  wizard_.open();
  show_page();
}

Plot3DWizard::~Plot3DWizard() = default;

void Plot3DWizard::read_controls() {
  if (updating_) return;
  auto& c = wizard_.choices;
  c.plotType = type_->checkedId();
  c.style = style_->checkedId();
  c.numberedContours = numbered_->isChecked();
  c.symbol = symbol_->currentIndex();
  c.symbolSize = size_->value();
  c.colouring = colouring_->checkedId();
  show_page();
  wizard_.changed();
}

void Plot3DWizard::show_page() {
  updating_ = true;
  const auto& c = wizard_.choices;
  if (auto* b = type_->button(c.plotType)) b->setChecked(true);
  if (auto* b = style_->button(c.style)) b->setChecked(true);
  if (auto* b = colouring_->button(c.colouring)) b->setChecked(true);
  const auto controls = wizard_.style_controls();
  for (int k = 0; k < 3; ++k) {
    if (const char* key = controls.captions[static_cast<size_t>(k)]) style_->button(k)->setText(plot3d_text(key));
  }
  numbered_->setVisible(controls.numberedShown);
  symbol_->setVisible(controls.symbolShown);
  size_->setVisible(controls.symbolShown);
  pages_->setCurrentIndex(static_cast<int>(wizard_.page()));
  const auto buttons = wizard_.buttons();
  back_->setEnabled(buttons.back);
  next_->setEnabled(buttons.next);
  finish_->setEnabled(buttons.finish);
  updating_ = false;
}

void Plot3DWizard::refresh_preview() {
  std::vector<uint8_t> rgba;
  if (!preview_ || preview_->DrawWizardPreview(&wizard_.choices, kPreviewSize, &rgba) != S_OK) return;
  image_ = QImage(rgba.data(), kPreviewSize, kPreviewSize, kPreviewSize * 4, QImage::Format_RGBA8888).copy();
  previewLabel_->setPixmap(QPixmap::fromImage(image_));
}

std::optional<plot3d::pages::WizardChoices> Plot3DWizard::run(QWidget* parent) {
  Plot3DWizard wizard(parent);
  if (exec_passing_keys(wizard) != QDialog::Accepted) return std::nullopt;
  return wizard.model().choices;
}

}  // namespace desk

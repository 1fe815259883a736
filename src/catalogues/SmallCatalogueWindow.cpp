/*
 * Gives a list window four grid columns and puts two disabled buttons into its navigation panel.
 * The find button is hidden but stays in the layout, where it marks the place for the other two. A
 * derived class shows or hides the pair together through setReportShown.
 */
#include "SmallCatalogueWindow.h"

#include "widgets/DbGrid.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace torvek::catalogues {

namespace {

QToolButton* unavailableButton(QWidget* panel, const char* name, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(panel);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(panel->style()->standardIcon(icon));
    button->setFocusPolicy(Qt::NoFocus);
    // Nothing in this class enables it again. Qt still shows the tooltip of a disabled widget, so
    // the user can read the reason.
    button->setEnabled(false);
    button->setToolTip(QStringLiteral("Ещё не доступно"));
    return button;
}

} // namespace

SmallCatalogueWindow::SmallCatalogueWindow(data::TdmMain& dm, settings::IniFile& settings,
                                           dataset::DataSource& source, const QString& gridName,
                                           QWidget* parent)
    : ListWindow(settings, parent), dm_(dm),
      btnReport_(unavailableButton(navigationPanel(), "btnReport", QStyle::SP_FileIcon)),
      btnDesign_(
          unavailableButton(navigationPanel(), "btnDesign", QStyle::SP_FileDialogDetailedView)) {
    grid()->setObjectName(gridName);
    grid()->setColumns({{"KOD", "Код"},
                        {"NAIM", "Наименование"},
                        {"DATE_M", "Дата модиф."},
                        {"IDUSER", "Пользователь"}});
    setDataSource(&source);
    findButton()->hide();
    // The cast is unchecked and relies on the panel's layout being a QHBoxLayout.
    auto* panel = static_cast<QHBoxLayout*>(navigationPanel()->layout());
    // With the find button at index 4, the report button goes to 5 and the design button to 6.
    const int afterFind = panel->indexOf(findButton()) + 1;
    panel->insertWidget(afterFind, btnReport_);
    panel->insertWidget(afterFind + 1, btnDesign_);
}

void SmallCatalogueWindow::setReportShown(bool shown) {
    btnReport_->setVisible(shown);
    btnDesign_->setVisible(shown);
}

} // namespace torvek::catalogues

// SPDX-License-Identifier: MIT
#include "WizardFixture.h"

#include "undo/UndoRecord.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <set>

namespace {

// The part of the window that a page covers: right of the picture strip, down to the foot.
const QRect PageArea(164, 0, 514 - 164, 340);

// Controls that start hidden and appear once the package or the user fills them: the check
// shows them, so that their places are checked too. The filler of the add-on colour page
// stays hidden for good.
const char* const ShownLater[] = {"Memo1",     "ComboBox7",    "Label24",   "ComboBox2",
                                  "TntLabel2", "TntComboBox1", "TntLabel3", "TntComboBox2",
                                  "TntLabel4", "TntComboBox3", "TntLabel5", "TntComboBox4"};

// The wizard lays the alternative-model list over the car name, and an empty picture box
// over both, which keeps clicks away from the name. The two backup check boxes reach one
// pixel row into the labels below them, which stay empty.
const std::set<std::pair<QString, QString>> IntendedOverlaps = {{"Image1", "Label6"},
                                                                {"ComboBox7", "Image1"},
                                                                {"ComboBox7", "Label6"},
                                                                {"CheckBox2", "Label29"},
                                                                {"CheckBox4", "Label30"}};

const struct
{
    const char* button;
    const char* name;
} Languages[] = {{"RadioButton1", "deutsch"},
                 {"RadioButton2", "english"},
                 {"RadioButton3", "cesky"},
                 {"RadioButton6", "francais"}};

bool intendedOverlap(const QWidget* a, const QWidget* b)
{
    // By value: std::minmax of two temporaries would hand back references to them.
    const QString first = a->objectName();
    const QString second = b->objectName();
    const auto& [low, high] = std::minmax(first, second);
    return IntendedOverlaps.count({low, high}) != 0;
}

// Where a button of this kind draws its caption.
QRect captionArea(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement area = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        area = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        area = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(area, &option, button);
}

// What a control's caption needs at its font, or nothing for controls without a caption
// of their own.
std::optional<std::pair<QSize, QRect>> captionFit(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty())
            return std::nullopt;
        // A label with a buddy draws its accelerator's '&' as an underline.
        const int flags = label->buddy() ? Qt::TextShowMnemonic : 0;
        return std::pair{label->fontMetrics().size(flags, label->text()), label->contentsRect()};
    }
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (!button || button->text().isEmpty())
        return std::nullopt;
    return std::pair{button->fontMetrics().size(Qt::TextShowMnemonic, button->text()),
                     captionArea(button)};
}

class PageLayout : public WizardFixture
{
protected:
    // Lets pending layout and geometry work run, as it would before the page is painted.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // The page's visible controls, each with its box in window coordinates.
    std::vector<std::pair<const QWidget*, QRect>> visibleControls(const QWidget* page) const
    {
        std::vector<std::pair<const QWidget*, QRect>> controls;
        for (const QWidget* widget : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (widget->isVisible())
                controls.emplace_back(widget,
                                      QRect(widget->mapTo(m_form.get(), QPoint()), widget->size()));
        }
        return controls;
    }

    void checkPage(const QString& caption) const
    {
        const auto controls = visibleControls(m_form->notebook()->page(caption));
        EXPECT_FALSE(controls.empty());
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const auto& [widget, box] = controls[i];
            const std::string name = widget->objectName().toStdString();
            EXPECT_TRUE(PageArea.contains(box))
                << name << " lies at " << box.x() << "," << box.y() << " " << box.width() << "x"
                << box.height() << ", outside the page";
            // A list drawn before its layout settled had both scroll arrows at the top.
            if (const auto* list = qobject_cast<const QAbstractScrollArea*>(widget)) {
                const QScrollBar* bar = list->verticalScrollBar();
                if (bar->isVisible()) {
                    EXPECT_EQ(bar->height(), list->viewport()->height()) << name;
                }
            }
            if (const auto fit = captionFit(widget)) {
                const auto& [needed, area] = *fit;
                EXPECT_TRUE(needed.width() <= area.width() && needed.height() <= area.height())
                    << name << " needs " << needed.width() << "x" << needed.height()
                    << " for its text but has " << area.width() << "x" << area.height();
            }
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const auto& [other, otherBox] = controls[j];
                EXPECT_TRUE(!box.intersects(otherBox) || intendedOverlap(widget, other))
                    << name << " overlaps " << other->objectName().toStdString();
            }
        }
    }
};

// Every page in every language: each visible control lies on the page, each caption fits
// its box at the font in use, and no two controls overlap unless they are laid so.
// The game folder of the path box holds an undo record, so the language page shows its undo
// link too. The pages are written to build/pages (German) and build/pages/<language> as
// rendered, or below $CARINSTALLER_PAGE_DIR.
TEST_F(PageLayout, EveryPageFitsInEveryLanguage)
{
    writePackage("setup.ini",
                 "Roadster, Anna \xB7 Ben, anna@example.org \xB7 ben@example.org\r\ncar.4ds\r\n");
    undo::UndoRecord record;
    record.Number = 1;
    record.Date = "2026-12-21 10:00:00 UTC";
    record.ModCarName = "Roadster";
    m_root.write("prefix/drive_c/Program Files/Torvane/carchanger/undo/1/manifest",
                 undo::formatManifest(record));
    TForm1& form = start();
    for (const char* name : ShownLater)
        control(name)->show();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    for (const auto& language : Languages) {
        SCOPED_TRACE(language.name);
        form.notebook()->setActivePage("Sprache");
        click(language.button);
        ASSERT_EQ(form.state().LanguageName, language.name);
        // The run on the release folder's libraries writes its pages elsewhere.
        const QString pages = qEnvironmentVariableIsEmpty("CARINSTALLER_PAGE_DIR")
                                  ? QStringLiteral(CARINSTALLER_PAGE_DIR)
                                  : qEnvironmentVariable("CARINSTALLER_PAGE_DIR");
        const QString folder =
            pages + QLatin1Char('/') +
            (language.button == Languages[0].button ? QString()
                                                    : QString::fromLatin1(language.name) + '/');
        QDir().mkpath(folder);
        for (const QString& caption : form.notebook()->pageCaptions()) {
            // Never shown: it only carries work controls.
            if (caption == "Autoliste")
                continue;
            SCOPED_TRACE(caption.toStdString());
            form.notebook()->setActivePage(caption);
            settle();
            if (caption == "Sprache") {
                EXPECT_TRUE(control("UndoLink")->isVisible());
            }
            checkPage(caption);
            const QImage image = form.grab().toImage();
            EXPECT_TRUE(image.save(folder + caption + ".png")) << caption.toStdString();
        }
    }
}

} // namespace

#include "WizardFixture.h"

#include <QDir>
#include <QImage>

namespace {

class PageRender : public WizardFixture
{
};

// Writes every page as it looks to build/pages, to be compared with the designed layout.
TEST_F(PageRender, EveryPageRendersToPng)
{
    writePackage("setup.ini",
                 "Roadster, Anna \xB7 Ben, anna@example.org \xB7 ben@example.org\r\ncar.4ds\r\n");
    TForm1& form = start();
    QDir().mkpath(CARINSTALLER_PAGE_DIR);
    for (const QString& caption : form.notebook()->pageCaptions()) {
        form.notebook()->setActivePage(caption);
        const QImage image = form.grab().toImage();
        EXPECT_EQ(image.size(), QSize(514, 340) * image.devicePixelRatio());
        const QString file = QStringLiteral(CARINSTALLER_PAGE_DIR "/%1.png").arg(caption);
        EXPECT_TRUE(image.save(file)) << file.toStdString();
    }
}

} // namespace

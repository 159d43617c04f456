#include "AppTreeFixture.h"
#include "core/apps/ResponsibleProcess.h"

#include <QtGui/QImage>
#include <unistd.h>

namespace {

class ResponsibleProcessIconTest : public AppTreeFixture {
protected:
    void SetUp() override {
        AppTreeFixture::SetUp();
        for (const auto& [name, colour] : {std::pair{"red", Qt::red}, std::pair{"blue", Qt::blue}, std::pair{"BrandMark", Qt::green}}) {
            QImage picture(64, 64, QImage::Format_ARGB32);
            picture.fill(colour);
            picture.save(home + QStringLiteral("/%1.png").arg(QLatin1String(name)));
        }
        entry(user, QStringLiteral("org.example.Red.desktop"), QStringLiteral("Red"), QStringLiteral("Icon=%1/red.png").arg(home));
        entry(user, QStringLiteral("org.example.Blue.desktop"), QStringLiteral("Blue"), QStringLiteral("Icon=%1/blue.png").arg(home));
        start(812, 1000);
        runs(812, QStringLiteral("org.example.Red"));
    }

    void start(qint32 pid, int startTime) {
        proc.write(QStringLiteral("/proc/%1/stat").arg(pid),
                   QByteArray::number(pid) + " (app) S 1 0 0 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 " + QByteArray::number(startTime) + " 0 0\n");
    }
    void runs(qint32 pid, const QString& id) { running.setApplications({{pid, id, id, id, {}}}); }

    static QRgb centre(const QImage& image) { return image.pixel(image.width() / 2, image.height() / 2) | 0xff000000; }
};

TEST_F(ResponsibleProcessIconTest, AReusedProcessNumberNeverShowsTheOldProgramsIcon) {
    ResponsibleProcess p(&running, proc.systemRoot(), platform::Bundle({}, {}, {}), environment);
    EXPECT_EQ(centre(p.icon(812)), QColor(Qt::red).rgb());

    // The same process changes what it shows: the cached icon stays until the cache is cleared.
    runs(812, QStringLiteral("org.example.Blue"));
    EXPECT_EQ(centre(p.icon(812)), QColor(Qt::red).rgb());
    EXPECT_EQ(centre(p.icon(812, 32)), QColor(Qt::blue).rgb()); // another size is another entry
    p.clearIconCache();
    EXPECT_EQ(centre(p.icon(812)), QColor(Qt::blue).rgb());

    // The number goes to a new process (another start time): its own icon, at once.
    runs(812, QStringLiteral("org.example.Red"));
    start(812, 2000);
    EXPECT_EQ(centre(p.icon(812)), QColor(Qt::red).rgb());

    // Sizes follow the screen's scale, and never go below 16 pixels.
    const QImage small = p.icon(812, 4);
    EXPECT_EQ(small.width(), 16);
    EXPECT_GE(p.icon(812, 32).width(), 32);
}

TEST_F(ResponsibleProcessIconTest, ThisApplicationShowsItsOwnIconAndAnythingUnknownTheGenericOne) {
    start(::getpid(), 5);
    ResponsibleProcess p(&running, proc.systemRoot(), platform::Bundle({}, {}, home), environment);
    EXPECT_EQ(centre(p.icon(::getpid())), QColor(Qt::green).rgb());

    const QImage generic = p.icon(999); // no such process
    EXPECT_FALSE(generic.isNull());
    EXPECT_NE(centre(generic), QColor(Qt::red).rgb());
}

} // namespace

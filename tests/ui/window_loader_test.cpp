// Loading windows: a loaded window is brought forward, not made twice.

#include "support/fixtures.h"

#include "ui/window_loader.h"

#include <QDialog>

using namespace testing_support;

namespace {

class Probe : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
};

// A record window reduced to its kit: the log as a paged list of 11 rows, two modes, a row
// copy and a change that names what it relists.

TEST(WindowLoader, ALoadedWindowIsBroughtForwardNotMadeTwice)
{
    int made = 0;
    auto make = [&] {
        ++made;
        return new Probe;
    };
    Probe* first = ui::loadBeside<Probe>(make);
    Probe* second = ui::loadBeside<Probe>(make);
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(ui::isLoaded<Probe>());
    first->close();
    settle();
    EXPECT_FALSE(ui::isLoaded<Probe>());
}

} // namespace

#include "window_loader_test.moc"

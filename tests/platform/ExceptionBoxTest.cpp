// The application object of the program itself, with its title and its exception box, and the guard
// of the command handlers. It runs in a test program of its own, as there is one application object
// per process (ctest runs each test in a process of its own).
#include <QAction>
#include <QEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/ExceptionBox.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

namespace {

class TThrowingObject : public QObject {
public:
    bool event(QEvent* Event) override {
        if (Event->type() == QEvent::User)
            throw ERegistryError("Failed to write the setting \"Type\".");
        return QObject::event(Event);
    }
};

// The program's application object on the offscreen display, for one test.
class ExceptionBoxTest : public testing::Test {
protected:
    const bool Offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    int Argc = 1;
    char Name[19] = "exception_box_test";
    char* Argv[2] = {Name, nullptr};
    TChanwiseApplication App{Argc, Argv};
};

} // namespace

TEST_F(ExceptionBoxTest, AnExceptionThatLeavesAnEventHandlerIsShownAndTheLoopGoesOn) {
    std::vector<TMessageRequest> shown;
    SetMessageHandler([&](const TMessageRequest& request) {
        shown.push_back(request);
        return TMessageAnswer::Ok;
    });
    TThrowingObject receiver;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&receiver, &event));
    QEvent other(QEvent::None);
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&receiver, &other));
    SetMessageHandler({});

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, QStringLiteral("Failed to write the setting \"Type\"."));
    EXPECT_EQ(shown[0].Icon, TMessageIcon::Stop);
    EXPECT_EQ(shown[0].Buttons, TMessageButtons::Ok);
}

TEST_F(ExceptionBoxTest, TheApplicationIsTitledChanwise) {
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Chanwise"));
}

TEST_F(ExceptionBoxTest, AGuardedHandlerEndsInTheExceptionBoxInsideItsSlot) {
    std::vector<QString> shown;
    SetMessageHandler([&](const TMessageRequest& request) {
        shown.push_back(request.Text);
        return TMessageAnswer::Ok;
    });
    // A handler run by a signal: the exception ends it inside the slot, not in the signal's caller.
    QAction command;
    bool ended = false;
    QObject::connect(&command, &QAction::triggered, [&] {
        ended = !RunGuarded([] { throw ERegistryError("Failed to write the setting \"Path\"."); });
    });
    EXPECT_NO_THROW(command.trigger());
    EXPECT_TRUE(RunGuarded([] {}));
    SetMessageHandler({});

    EXPECT_TRUE(ended);
    EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("Failed to write the setting \"Path\".")});
}

// The application object of the program itself, with its exception box. It runs in a test program of
// its own, as there is one application object per process.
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

} // namespace

TEST(ExceptionBoxTest, AnExceptionThatLeavesAnEventHandlerIsShownAndTheLoopGoesOn) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "exception_box_test";
    char* argv[] = {name, nullptr};
    TChanwiseApplication app(argc, argv);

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

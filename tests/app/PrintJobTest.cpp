// The print job: the listing drawn into a PDF file through the print dialog's seam, read back with
// poppler's pdftotext, and the paths that print nothing.
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QXmlStreamReader>
#include <cmath>
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/Listing.h"
#include "channels/ChannelStore.h"
#include "platform/PrintDialog.h"
#include "platform/Windows1252.h"
#include "support/TestDocument.h"

namespace {

// A line of text found on a page of the PDF, in points from the page's top left corner.
struct TPrintedLine {
    int Page;
    double Left, Top, Bottom;
    QString Text; // its words joined by single blanks
};

// Runs a tool of poppler-utils and gives what it writes.
QByteArray Poppler(const char* tool, const QStringList& arguments) {
    // A missing tool is reported twice. The empty program name never starts, so waitForFinished
    // gives false as well, and the caller gets empty output. The checks are EXPECT because ASSERT
    // can't be used in a function that returns a value.
    const QString program = QStandardPaths::findExecutable(QLatin1String(tool));
    EXPECT_FALSE(program.isEmpty()) << tool << " (poppler-utils) is not installed";
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return process.readAllStandardOutput();
}

// Walks the XHTML that pdftotext writes as a flat stream of start tags. A page tag raises the page
// index, a line tag opens an entry with its box, and each word tag adds to the entry opened last.
// Other elements are passed over. The lines come back in pdftotext's order, which the test below
// compares index by index with the listing.
std::vector<TPrintedLine> PrintedLines(const QString& pdf) {
    std::vector<TPrintedLine> lines;
    QXmlStreamReader xml(Poppler("pdftotext", {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")}));
    // Starts before the first page, so the first page tag makes it 0 and the indexes compare
    // directly with TListingLine::Page.
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto number = [&](const char* name) {
            return xml.attributes().value(QLatin1String(name)).toDouble();
        };
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("line")) {
            lines.push_back({page, number("xMin"), number("yMin"), number("yMax"), QString()});
        } else if (xml.name() == QLatin1String("word")) {
            // Needs an entry already in the list, which holds because pdftotext nests words inside
            // lines. The reference is used up before another push_back could move the entries.
            QString& text = lines.back().Text;
            text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + xml.readElementText();
        }
    }
    // Empty output also ends here, since a document that stops before its root element is an XML
    // error.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return lines;
}

// Answers the print dialog, as the user would, with a PDF file as the printer, and keeps the page grid
// that the printer gives.
class TPdfPrinter {
public:
    explicit TPdfPrinter(QString path, bool confirm = true) : Path(std::move(path)), Confirm(confirm) {
        // The handler captures this object's address, so the class is neither copied nor moved,
        // and the destructor takes the handler away again. The leading true says that a printer is
        // present; the test without a printer passes false.
        SetPrintDialogHandler(
            TPrintDialogHandler{true, [this](QPrinter& printer) { return Answer(printer); }});
    }
    ~TPdfPrinter() { SetPrintDialogHandler(std::nullopt); }
    TPdfPrinter(const TPdfPrinter&) = delete;
    TPdfPrinter& operator=(const TPdfPrinter&) = delete;

    // Converts printer units to PDF points, of which there are 72 to the inch: at 1200 units per
    // inch, 200 units are 12 points. It means nothing before the dialog has been answered, as
    // Resolution is 0 until then.
    double Points(double deviceUnits) const { return deviceUnits * 72 / Resolution; }

    QString Path;
    bool Confirm;
    int Dialogs = 0;
    int Resolution = 0;
    int PrintableHeight = 0;
    QRectF PrintableArea; // in points

private:
    bool Answer(QPrinter& printer) {
        ++Dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Path);
        // The grid is read after the switch to PDF output, so that the numbers belong to the
        // device the job draws on and not to the one the dialog was opened with.
        Resolution = printer.resolution();
        PrintableHeight = printer.height();
        PrintableArea = printer.pageLayout().paintRect(QPageLayout::Point);
        // False stands for Cancel, given after the printer has already been pointed at the file,
        // so a job that ignored the answer would leave a PDF behind.
        return Confirm;
    }
};

class PrintJobTest : public testing::Test {
protected:
    QTemporaryDir Dir;
    TMessageLog Messages;
};

} // namespace

TEST_F(PrintJobTest, TheListingStandsOnItsPagesAndSlots) {
    auto form = MakeMainForm();
    // Channels 0-59 fill the first page under the comment and run onto the second.
    for (int channel = 0; channel < 60; ++channel)
        StoreChannelRecord(*form, channel, 0, MakeRecord(channel, {.Name = "CH"}));
    StoreChannelRecord(*form, 7, 0, MakeRecord(7, {.Name = "CAF\xC9"})); // Windows-1252 É
    CommentBox(*form)->setText(QStringLiteral("Grüße vom Club"));
    form->CurrentFileName = "/home/ham/Клуб.cwf"; // a path that Windows-1252 cannot spell
    form->setWindowTitle(QStringLiteral("Chanwise [/home/ham/Клуб.cwf]")); // the caption of that file
    TPdfPrinter printer(Dir.filePath(QStringLiteral("listing.pdf")));

    ToolButton(*form, "SpeedButton9")->click();

    EXPECT_TRUE(Messages.Shown.empty());
    EXPECT_EQ(printer.Dialogs, 1);
    EXPECT_EQ(printer.Resolution, 1200); // the printer's own high resolution
    const std::vector<TPrintedLine> printed = PrintedLines(printer.Path);
    const std::vector<TListingLine> listing =
        LayOutListing(*form, ToWindows1252(CommentBox(*form)->text()), form->windowTitle().toStdString());
    ASSERT_EQ(printed.size(), listing.size());

    const double slotHeight = printer.Points(printer.PrintableHeight / PageSlots);
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const TPrintedLine& line = printed[i];
        const double slotTop = printer.PrintableArea.top() + listing[i].Slot * slotHeight;
        EXPECT_EQ(line.Page, listing[i].Page) << i;
        EXPECT_NEAR(line.Top, slotTop, 0.05) << i; // the cell's top at the slot's top
        // The character cell fills the slot but for 5 device units (a pixel size step or two less).
        const double cell = slotHeight - printer.Points(5);
        EXPECT_LE(line.Bottom - line.Top, cell + 0.05) << i;
        EXPECT_GE(line.Bottom - line.Top, cell - printer.Points(3)) << i;
        EXPECT_NEAR(line.Left, printer.PrintableArea.left() + printer.Points(200), 0.5) << i;
        const QString text =
            listing[i].Slot == HeaderSlot ? form->windowTitle() : FromWindows1252(listing[i].Text);
        EXPECT_EQ(line.Text, text.simplified()) << i;
    }
    const auto at = [&](int page, int slot) {
        for (std::size_t i = 0; i < printed.size(); ++i)
            if (listing[i].Page == page && listing[i].Slot == slot)
                return printed[i].Text;
        return QString();
    };
    EXPECT_EQ(at(0, 0), QStringLiteral("Chanwise [/home/ham/Клуб.cwf]"));
    EXPECT_EQ(at(0, 2), QStringLiteral("Comment"));
    EXPECT_EQ(at(0, 3), QStringLiteral("Grüße vom Club"));
    EXPECT_EQ(at(0, 5), QStringLiteral("Memory Channel"));
    EXPECT_EQ(at(0, 13), QStringLiteral("007 [3] 145.500000MHz FM 10kHz -:600kHz T:88.5Hz CAFÉ"));
    EXPECT_EQ(at(1, 0), QStringLiteral("Chanwise [/home/ham/Клуб.cwf]"));
    EXPECT_EQ(at(1, 2), QStringLiteral("054 [3] 145.500000MHz FM 10kHz -:600kHz T:88.5Hz CH"));

    const QByteArray info = Poppler("pdfinfo", {printer.Path});
    EXPECT_TRUE(info.contains("Title:           Chanwise\n")) << info.toStdString();
    EXPECT_TRUE(info.contains("Pages:           " + QByteArray::number(listing.back().Page + 1) + "\n"));
}

TEST_F(PrintJobTest, WithoutAPrinterTheMessageStandsAndNoDialogIsShown) {
    auto form = MakeMainForm();
    int dialogs = 0;
    SetPrintDialogHandler(TPrintDialogHandler{false, [&](QPrinter&) { return ++dialogs, true; }});
    MenuItem(*form, "Print1")->trigger();
    SetPrintDialogHandler(std::nullopt);
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_EQ(Messages.Shown[0].Text, QStringLiteral("There is no default printer."));
    EXPECT_EQ(Messages.Shown[0].Icon, TMessageIcon::Exclamation);
    EXPECT_EQ(Messages.Shown[0].Buttons, TMessageButtons::Ok);
}

TEST_F(PrintJobTest, ACancelledDialogPrintsNothing) {
    auto form = MakeMainForm();
    TPdfPrinter printer(Dir.filePath(QStringLiteral("listing.pdf")), false);
    MenuItem(*form, "Print1")->trigger();
    EXPECT_EQ(printer.Dialogs, 1);
    EXPECT_FALSE(QFile::exists(printer.Path));
    EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(PrintJobTest, AJobThatCannotStartIsReported) {
    auto form = MakeMainForm();
    TPdfPrinter printer(Dir.filePath(QStringLiteral("no such folder/listing.pdf")));
    MenuItem(*form, "Print1")->trigger();
    EXPECT_FALSE(QFile::exists(printer.Path));
    ASSERT_EQ(Messages.Shown.size(), 1u);
    EXPECT_EQ(Messages.Shown[0].Text, QStringLiteral("The listing could not be printed."));
    EXPECT_EQ(Messages.Shown[0].Icon, TMessageIcon::Stop);
}

#include "channels/SystemClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

const QString ChannelFormat = QStringLiteral("CF_ChanwiseHF");

TChannelBlockPutHandler& InstalledHandler() {
    static TChannelBlockPutHandler handler;
    return handler;
}

} // namespace

bool PutChannelBlock(std::string_view Block) {
    if (const TChannelBlockPutHandler& handler = InstalledHandler())
        return handler(Block);
    auto* data = new QMimeData;
    data->setData(ChannelFormat, QByteArray(Block.data(), qsizetype(Block.size())));
    QGuiApplication::clipboard()->setMimeData(data); // the clipboard owns it from here on
    return TakeChannelBlock() == Block;
}

std::optional<std::string> TakeChannelBlock() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(ChannelFormat))
        return std::nullopt;
    return data->data(ChannelFormat).toStdString();
}

void SetChannelBlockPutHandler(TChannelBlockPutHandler Handler) {
    InstalledHandler() = std::move(Handler);
}

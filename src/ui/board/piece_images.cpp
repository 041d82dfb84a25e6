#include "ui/board/piece_images.h"

#include <cmath>

#include <QPaintDevice>
#include <QPainter>
#include <QSvgRenderer>

namespace morvaint {

namespace {

int indexOf(const Piece& piece) {
    return (rawValue(piece.kind) - 1) + (piece.side == Side::white ? 0 : 6);
}

// Keep at most a few sizes of each piece: boards of several sizes can be on
// screen at once, but a resize should not grow the cache without bound.
constexpr qsizetype cacheLimit = 12 * 8;

// Black pieces stand in a light rim, so they read on the darkest squares of
// every theme: 2 % of the piece's side, and never less than one device
// pixel, which is what keeps a small board's pieces apart from their squares.
constexpr qreal rimShare = 0.02;
constexpr int rimDirections = 16;

QColor rimColour() {
    return QColor(0xE6, 0xE0, 0xD0, 235);
}

// The piece over its silhouette grown by `radius` pixels in the rim colour:
// the silhouette is the piece drawn at offsets all around a circle.
QImage withRim(const QImage& piece, qreal radius) {
    QImage result(piece.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int k = 0; k < rimDirections; ++k) {
        const qreal angle = 2 * M_PI * k / rimDirections;
        painter.drawImage(QPointF(radius * std::cos(angle), radius * std::sin(angle)), piece);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), rimColour());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, piece);
    return result;
}

} // namespace

qreal PieceImages::rimWidth(int pixels) {
    return std::max(1.0, rimShare * pixels);
}

PieceImages::PieceImages() {
    for (int side = 0; side < 2; ++side) {
        for (int kind = 1; kind <= 6; ++kind) {
            const Piece piece{static_cast<PieceKind>(kind), side == 0 ? Side::white : Side::black};
            m_renderers[static_cast<std::size_t>(indexOf(piece))] = std::make_unique<QSvgRenderer>(
                QStringLiteral(":/pieces/%1.svg").arg(QString::fromStdString(piece.imageName())));
        }
    }
}

PieceImages::~PieceImages() = default;

bool PieceImages::isComplete() const {
    for (const auto& renderer : m_renderers) {
        if (!renderer->isValid()) {
            return false;
        }
    }
    return true;
}

QPixmap PieceImages::pixmap(const Piece& piece, qreal side, qreal devicePixelRatio) {
    const int pixels = qMax(1, qRound(side * devicePixelRatio));
    const quint64 key = (static_cast<quint64>(indexOf(piece)) << 32) | static_cast<quint32>(pixels);
    if (const auto found = m_rendered.constFind(key); found != m_rendered.constEnd()) {
        return found.value();
    }
    QImage rendered(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    {
        QPainter painter(&rendered);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        m_renderers[static_cast<std::size_t>(indexOf(piece))]->render(&painter,
                                                                      QRectF(0, 0, pixels, pixels));
    }
    if (piece.side == Side::black) {
        rendered = withRim(rendered, rimWidth(pixels));
    }
    QPixmap image = QPixmap::fromImage(rendered);
    image.setDevicePixelRatio(devicePixelRatio);
    if (m_rendered.size() >= cacheLimit) {
        m_rendered.clear();
    }
    m_rendered.insert(key, image);
    return image;
}

void PieceImages::paint(QPainter& painter, const QRectF& rect, const Piece& piece) {
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap image = pixmap(piece, rect.width(), ratio);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QTransform& transform = painter.worldTransform();
    if (transform.type() <= QTransform::TxTranslate) {
        // Drawn 1:1 on whole device pixels, centred where asked, so the
        // outlines stay sharp on boards whose squares fall between pixels.
        const qreal side = image.width() / ratio;
        const QPointF origin = transform.map(rect.center()) - QPointF(side, side) / 2;
        const QPointF pixel(std::round(origin.x() * ratio) / ratio,
                            std::round(origin.y() * ratio) / ratio);
        painter.drawPixmap(pixel - QPointF(transform.dx(), transform.dy()), image);
    } else {
        painter.drawPixmap(rect, image, QRectF());
    }
    painter.restore();
}

} // namespace morvaint

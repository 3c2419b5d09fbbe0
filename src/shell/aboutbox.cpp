#include "aboutbox.h"

#include "ui_aboutbox.h"

#include "widgets/centerform.h"
#include "widgets/twips.h"
#include "version.h"

#include <QPainter>
#include <QSvgRenderer>

namespace quorvane {

namespace {
const QString applicationTitle = QStringLiteral("Quorvane");
}

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::AboutBox>())
{
    m_ui->setupUi(this);
    setFixedSize(twips(5730), twips(3555));
    setWindowIcon(QIcon(QStringLiteral(":/icons/quorvane.svg")));
    showLogo();
    // OK is both the default and the cancel button: Enter presses it, Esc rejects the box,
    // and either way it closes.
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    CenterForm(this);
    setWindowTitle(QStringLiteral("About ") + applicationTitle);
    m_ui->lblVersion->setText(versionText());
    m_ui->lblTitle->setText(applicationTitle);
}

AboutBox::~AboutBox() = default;

// The picture fills its box, drawn for the screen's pixel density.
void AboutBox::showLogo()
{
    const qreal ratio = devicePixelRatioF();
    QPixmap logo(m_ui->picIcon->size() * ratio);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    QSvgRenderer(QStringLiteral(":/icons/logo.svg")).render(&painter);
    painter.end();
    logo.setDevicePixelRatio(ratio);
    m_ui->picIcon->setPixmap(logo);
}

} // namespace quorvane

#include "aboutbox.h"

#include "ui_aboutbox.h"

#include "widgets/centerform.h"
#include "widgets/programlook.h"
#include "widgets/twips.h"
#include "version.h"

#include <QPainter>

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
    setWindowIcon(programIcon());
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
    // Through Qt's icon engine for SVG, which only this box loads: the program links no Qt Svg.
    QIcon(QStringLiteral(":/icons/logo.svg")).paint(&painter, logo.rect());
    painter.end();
    logo.setDevicePixelRatio(ratio);
    m_ui->picIcon->setPixmap(logo);
}

} // namespace quorvane

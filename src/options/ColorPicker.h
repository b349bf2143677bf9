#pragma once

#include <QToolButton>

// A colour choice: a button showing its colour that opens the colour dialog (through the
// dialog layer) when pressed. Colours are OLE values (red + 256 x green + 65536 x blue).
class ColorPicker : public QToolButton
{
    Q_OBJECT
public:
    explicit ColorPicker(QWidget* parent = nullptr);

    qint32 Color() const { return m_color; }
    // Shows the colour; emits nothing.
    void setColor(qint32 oleColor);
    // Opens the colour dialog on the current colour; a colour taken there becomes the picker's
    // colour and 'picked' follows. Cancel changes nothing.
    void choose();

Q_SIGNALS:
    void picked();

private:
    qint32 m_color = 0;
};

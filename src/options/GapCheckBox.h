#pragma once

#include <QCheckBox>

class QLineEdit;

// A check box whose caption holds a number box in its run of blanks ("Inactivate User if No Logon
// in Last         days"). The caption stays as it is; the run of blanks is drawn as wide as the
// box needs, whatever the font.
class GapCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit GapCheckBox(const QString& caption, QWidget* parent = nullptr);

    // Makes the box a child of the check box, 'width' pixels wide, standing in the gap.
    void setGapBox(QLineEdit* box, int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString before() const { return text().left(m_runStart); }
    QString after() const { return text().mid(m_runStart + m_runLength); }
    int textLeft() const;
    int gapWidth() const;
    void placeBox();

    QLineEdit* m_box = nullptr;
    int m_boxWidth = 0;
    int m_runStart = 0;
    int m_runLength = 0;
};

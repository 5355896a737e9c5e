/*
 * Drives the switch with simulated clicks and key presses and checks its state, its signals, its
 * painted pixels and its requests to repaint. QtTest runs the private slots as tests; a slot with
 * a _data twin runs once per row, and QFETCH takes that row's columns by name. Colours are read
 * from an image that painted() grabs, which works without showing the window. Repaints are counted
 * by PaintCounter instead, and that needs a window already exposed on screen. The tests build
 * their own widgets, so no state passes from one to the next.
 */
#include "ui/settings/toggle_switch.h"

#include <QEvent>
#include <QImage>
#include <QtTest>

using korvane::ui::ToggleSwitch;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // Counting starts here, so paints delivered earlier are left out. Declare the counter after
    // its widget: it is then destroyed first, and Qt drops the filter with it.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event is only counted. The base class returns false for it, so the widget still
        // receives it and paints.
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// grab() paints at once, whether or not a repaint was scheduled. It therefore proves what is drawn
// but not that a setter asked for drawing, and it sends a paint event of its own that a
// PaintCounter would count.
QImage painted(ToggleSwitch& toggle)
{
    return toggle.grab().toImage();
}

const QColor KNOB(QStringLiteral("#f3f1e8"));
const QColor OFF_FILL(QStringLiteral("#343944"));

} // namespace

class ToggleSwitchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void isAFixedSizeCheckBox()
    {
        ToggleSwitch toggle(true, QStringLiteral("#4a90e2"));
        QVERIFY(toggle.isChecked());
        QVERIFY(!toggle.isTristate());
        QVERIFY(toggle.text().isEmpty());
        QCOMPARE(toggle.size(), QSize(44, 24));
        QCOMPARE(toggle.sizeHint(), QSize(44, 24));
        QCOMPARE(toggle.focusPolicy(), Qt::StrongFocus);
        QCOMPARE(toggle.cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!ToggleSwitch().isChecked());
        // The accent when none is passed to the constructor.
        QCOMPARE(ToggleSwitch().accent_color(), QColor(QStringLiteral("#ff5b00")));
    }

    void aPressAnywhereOnTheSwitchTogglesIt_data()
    {
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("top left corner") << QPoint(0, 0) << true;
        QTest::newRow("middle") << QPoint(22, 12) << true;
        QTest::newRow("far right end") << QPoint(43, 12) << true;
        // The widget is 44 by 24, so (43, 23) is its last pixel and x = 44 the first one outside.
        // This corner lies beyond the rounded end of the track and must still toggle: the whole
        // rectangle takes clicks, not just the painted shape.
        QTest::newRow("bottom right corner") << QPoint(43, 23) << true;
        QTest::newRow("just outside") << QPoint(44, 12) << false;
    }

    void aPressAnywhereOnTheSwitchTogglesIt()
    {
        QFETCH(QPoint, position);
        QFETCH(bool, toggles);
        ToggleSwitch toggle;
        QSignalSpy toggled(&toggle, &QCheckBox::toggled);
        QTest::mouseClick(&toggle, Qt::LeftButton, {}, position);
        QCOMPARE(toggle.isChecked(), toggles);
        // The signal count catches a click that toggles twice, which the final state alone would
        // not show.
        QCOMPARE(toggled.size(), toggles ? 1 : 0);
    }

    void spaceTogglesItWhileItHasFocus()
    {
        ToggleSwitch toggle;
        QSignalSpy changed(&toggle, &QCheckBox::stateChanged);
        QTest::keyClick(&toggle, Qt::Key_Space);
        QVERIFY(toggle.isChecked());
        QTest::keyClick(&toggle, Qt::Key_Space);
        QVERIFY(!toggle.isChecked());
        // One signal for switching on and one for switching off.
        QCOMPARE(changed.size(), 2);
    }

    void theKnobAndTrackArePaintedByState_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("accent");
        QTest::addColumn<QColor>("fill");
        // Points well inside the knob and inside the track beside it.
        QTest::addColumn<QList<QPoint>>("knobPoints");
        QTest::addColumn<QList<QPoint>>("fillPoints");

        // The knob's centre and four points 6 pixels from it. Switching on moves the centre from x
        // = 12 to x = 31, the mirrored pixel in a width of 44 (43 - 12 = 31).
        const QList<QPoint> leftKnob{{6, 12}, {12, 6}, {12, 12}, {18, 12}, {12, 18}};
        const QList<QPoint> rightKnob{{25, 12}, {31, 6}, {31, 12}, {37, 12}, {31, 18}};
        // The point at y = 2 sits just under the border line, so it shows the fill unmixed.
        const QList<QPoint> rightTrack{{23, 12}, {31, 2}, {39, 12}};
        const QList<QPoint> leftTrack{{4, 12}, {12, 2}, {21, 12}};
        QTest::newRow("off, default accent") << false << "#4a90e2" << OFF_FILL << leftKnob << rightTrack;
        // A second accent with the same expected fill shows that the accent has no effect while
        // the switch is off.
        QTest::newRow("off, another accent") << false << "#e06c75" << OFF_FILL << leftKnob << rightTrack;
        QTest::newRow("on") << true << "#4a90e2" << QColor(QStringLiteral("#4a90e2")) << rightKnob << leftTrack;
        QTest::newRow("on, another accent") << true << "#98c379" << QColor(QStringLiteral("#98c379")) << rightKnob
                                            << leftTrack;
    }

    void theKnobAndTrackArePaintedByState()
    {
        QFETCH(bool, checked);
        QFETCH(QString, accent);
        QFETCH(QColor, fill);
        QFETCH(QList<QPoint>, knobPoints);
        QFETCH(QList<QPoint>, fillPoints);

        ToggleSwitch toggle(checked, accent);
        const QImage image = painted(toggle);
        // The points are in widget coordinates and match image pixels only while the image has the
        // widget's own size.
        QCOMPARE(image.size(), QSize(44, 24));
        for (const QPoint point : knobPoints)
            QCOMPARE(image.pixelColor(point), KNOB);
        for (const QPoint point : fillPoints)
            QCOMPARE(image.pixelColor(point), fill);
        // Nothing is drawn outside the track's rounded ends.
        const QColor background = toggle.palette().color(QPalette::Window);
        QCOMPARE(image.pixelColor(0, 0), background);
        QCOMPARE(image.pixelColor(43, 23), background);
    }

    void theBorderIsTheAccentDarkenedWhileOn_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("border");
        // The border has about four fifths of the accent in each channel: red falls from 74 to 59,
        // green from 144 to 115, blue from 226 to 181.
        QTest::newRow("on") << true << QColor(QStringLiteral("#4a90e2")) << QColor(QStringLiteral("#3b73b5"));
        QTest::newRow("off") << false << OFF_FILL << QColor(QStringLiteral("#4a505c"));
    }

    void theBorderIsTheAccentDarkenedWhileOn()
    {
        QFETCH(bool, checked);
        QFETCH(QColor, fill);
        QFETCH(QColor, border);
        // The one-pixel line runs along the track's top edge at y = 1, so it covers half of the
        // pixel row 1, over the fill.
        ToggleSwitch toggle(checked, QStringLiteral("#4a90e2"));
        // x = 22 is the middle of the straight top edge, away from the curved ends.
        const QColor edge = painted(toggle).pixelColor(22, 1);
        // Half coverage gives the mean of fill and border. Comparing doubled values avoids
        // rounding that mean, and the limit of 2 allows one level either way. For red while on, 74
        // + 59 = 133, so 66 and 67 pass while 65 and 68 fail.
        const auto close = [](int actual, int a, int b) { return qAbs(2 * actual - (a + b)) <= 2; };
        QVERIFY2(close(edge.red(), fill.red(), border.red()) && close(edge.green(), fill.green(), border.green())
                && close(edge.blue(), fill.blue(), border.blue()),
            qPrintable(edge.name()));
    }

    void aValidAccentRepaintsEvenWhenUnchangedAndAnInvalidOneIsIgnored()
    {
        ToggleSwitch toggle(true, QStringLiteral("#4a90e2"));
        toggle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toggle));
        // Lets the paints of the first showing finish, so that the zero expected below is about
        // the invalid colour alone.
        QTest::qWait(50);
        PaintCounter paints(toggle);

        toggle.setAccentColor(QStringLiteral("not a colour"));
        // A repaint is delivered by the event loop, so it must run for a while before a count of
        // zero means anything.
        QTest::qWait(20);
        QCOMPARE(paints.count, 0);
        QCOMPARE(toggle.accent_color(), QColor(QStringLiteral("#4a90e2")));

        toggle.setAccentColor(QStringLiteral("#4a90e2"));
        QTRY_VERIFY(paints.count > 0);

        toggle.setAccentColor(QStringLiteral("#98c379"));
        // While on, the knob is at the right and (12, 12) is bare track, so this pixel shows the
        // new accent.
        QCOMPARE(painted(toggle).pixelColor(12, 12), QColor(QStringLiteral("#98c379")));
    }

    void everyChangeOfStateRepaints()
    {
        ToggleSwitch toggle;
        toggle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toggle));
        PaintCounter paints(toggle);
        toggle.setChecked(true);
        QTRY_VERIFY(paints.count > 0);
        // Taken as the baseline because one change may cause more than one paint.
        const int afterOn = paints.count;
        toggle.setChecked(false);
        QTRY_VERIFY(paints.count > afterOn);
    }
};

// Creates the application object that widgets need, then runs the slots. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ToggleSwitchTest)
#include "toggle_switch_test.moc"

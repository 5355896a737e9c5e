# Qt and OpenSSL for the layers above the platform seam.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Network Widgets Svg SvgWidgets ${KORVANE_EXTRA_QT_COMPONENTS})
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
qt_standard_project_setup()
# Keep to what Qt 6.4 offers, whatever Qt the build finds.
add_compile_definitions(QT_DISABLE_DEPRECATED_UP_TO=0x060400 QT_WARN_DEPRECATED_UP_TO=0x060400
    QT_NO_KEYWORDS)

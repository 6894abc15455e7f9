# The names and versions that the installed files, the Debian package and the tests
# that check them must agree on. Included by the packaging and by its tests.

# The id that names the menu entry and the AppStream component. We own no domain yet,
# so the id and the address of the published screenshot sit under the reserved
# example.org; change both here once the project has a home.
set(DESKCALC_APP_ID "org.example.deskcalc")
set(DESKCALC_HOME_URL "https://example.org/deskcalc")
# The class part of WM_CLASS on the calculator's window, so that docks match the
# running window to its menu entry; the instance part is "deskcalc".
set(DESKCALC_WM_CLASS "Deskcalc")
# The Debian revision of the package; the top entry of debian/changelog carries it too.
set(DESKCALC_DEBIAN_RELEASE 1)
# The packages of the libraries the program loads: the Debian package's Depends
# (from dpkg-shlibdeps) names these and no other package.
set(DESKCALC_RUNTIME_PACKAGES libc6 libstdc++6 libwayland-client0 libwayland-cursor0 libx11-6 libxkbcommon0)
# Sizes of the icon in the hicolor theme, in pixels.
set(DESKCALC_ICON_SIZES 16 32 48 64 128 256)

# Installs the Debian packages the project needs that are not installed yet.
# Sourced by the other scripts.

# Building the program and running it.
kvirlon_build_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgl-dev
  libcsv-dev libzip-dev libexpat1-dev libhyphen-dev libfontconfig-dev hyphen-ru fonts-dejavu-core
  qt6-image-formats-plugins
)

# Testing it: the test frameworks, the fuzzer's compiler, the X server and
# the accessibility bus for the real program, the browser for the web page,
# fault injection, two other spreadsheet writers for the import's files
# (Gnumeric's ssconvert and openpyxl), the locales the language tests make
# (localedef, and the system's own texts in Russian), the package tools, and
# the file type database as the desktop's tools read it (xdg-mime asks
# mimetype without a desktop).
kvirlon_test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev locales libc-l10n
  clang libclang-rt-14-dev clang-format
  xvfb xauth x11-utils x11-apps xdotool netpbm libx11-dev poppler-utils
  strace unzip python3 python3-pyatspi gir1.2-atspi-2.0 at-spi2-core dbus
  gnumeric python3-openpyxl
  chromium chromium-driver python3-selenium
  dpkg-dev fakeroot lintian desktop-file-utils appstream man-db
  shared-mime-info xdg-utils libfile-mimeinfo-perl
)

# What tools/libreoffice_roundtrip.sh needs besides: a spreadsheet program
# without a display.
kvirlon_roundtrip_packages=(libreoffice-calc-nogui)

# ensure_packages PACKAGE...: installs those of them that are missing.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

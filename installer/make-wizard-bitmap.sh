#!/bin/sh
# Makes installer/wizard.bmp, the picture down the left of the installer's
# first and last pages (164 x 314, as NSIS's Modern UI wants it): the skin's
# navigation-bar blue fading into its accent, with the program's icon. Run it
# again after changing the icon; the build only uses the bitmap kept in git.
# Needs ImageMagick's convert.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
icon="$top/src/app/res/murvane.ico[0]"
convert -size 164x314 gradient:'#1E3756-#2D6CB0' \
  \( "$icon" -filter point -resize 96x96 \) -gravity north -geometry +0+48 -composite \
  -strip -type Palette -colors 128 BMP3:"$top/installer/wizard.bmp"

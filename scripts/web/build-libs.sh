#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, SDL2_ttf with FreeType,
# SDL2_mixer, SDL2_image, Box2D, SQLite) with emscripten from Debian's own
# source packages into PREFIX, once: a finished prefix is marked by a stamp
# and left alone. The apt lists for the source packages are made from this
# machine's own apt sources in a private folder; the system's apt setup is
# not touched.
#
#   scripts/web/build-libs.sh PREFIX [JOBS]
set -euo pipefail
PREFIX=${1:?usage: build-libs.sh PREFIX [JOBS]}
JOBS=${2:-2}
STAMP="$PREFIX/.built-v2"
[ -f "$STAMP" ] && exit 0

command -v emcc >/dev/null || { echo "[error] emcc not found (make web-deps installs emscripten)" >&2; exit 1; }
export EM_CACHE=${EM_CACHE:-}
WORK="$PREFIX.work"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX/include" "$PREFIX/lib/pkgconfig"
WORK=$(cd "$WORK" && pwd); PREFIX=$(cd "$PREFIX" && pwd)
cd "$WORK"

# --- sources -------------------------------------------------------------
APT="$WORK/apt"
mkdir -p "$APT/sources.list.d" "$APT/lists/partial" "$APT/cache/archives/partial"
found=0
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed 's/^Types:.*deb.*$/Types: deb-src/' "$f" > "$APT/sources.list.d/$(basename "$f")"; found=1
done
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$APT/sources.list.d/main.list" || true
  [ -s "$APT/sources.list.d/main.list" ] && found=1
fi
[ "$found" = 1 ] || { echo "[error] no apt sources found to make source entries from" >&2; exit 1; }
APTO=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$APT/sources.list.d"
      -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache" -o Debug::NoLocking=1)
echo "web libraries: fetching Debian source packages"
apt-get "${APTO[@]}" update -qq
mkdir -p src && cd src
apt-get "${APTO[@]}" source --download-only -qq libsdl2 libsdl2-ttf libsdl2-mixer libsdl2-image freetype box2d sqlite3 imgui 2>&1 \
  | grep -v "unsandboxed" || true
for d in *.dsc; do dpkg-source --no-check -x "$d" >/dev/null; done
SDL=$(ls -d libsdl2-2*/) TTF=$(ls -d libsdl2-ttf-*/) MIX=$(ls -d libsdl2-mixer-*/) IMG=$(ls -d libsdl2-image-*/)
FT=$(ls -d freetype-*/) B2=$(ls -d box2d-*/) SQL=$(ls -d sqlite3-*/) IMGUI=$(ls -d imgui-*/)
SRC="$WORK/src"
cd "$WORK"

CFLAGS=(-O2 -fno-exceptions)
# Compiles the listed sources into objects under obj/NAME and archives them.
build_lib() {
  local name=$1; shift
  local flagsfile="$WORK/$name.flags"
  local objdir="$WORK/obj/$name"
  mkdir -p "$objdir"
  printf '%s\n' "${FLAGS[@]}" > "$flagsfile"
  printf '%s\n' "$@" | xargs -P "$JOBS" -I{} sh -c \
    'o="$2/$(echo "$1" | tr / _).o"; "$3" @"$4" -c "$1" -o "$o" || exit 255' _ {} "$objdir" "$CC" "$flagsfile"
  emar rcs "$PREFIX/lib/lib$name.a" "$objdir"/*.o
  echo "web libraries: lib$name.a"
}

# --- SDL2: its sources compiled directly with its own emscripten config ---
mkdir -p "$PREFIX/include/SDL2"
cp "$SRC/$SDL"include/*.h "$PREFIX/include/SDL2/"
cp "$SRC/$SDL"include/SDL_config_emscripten.h "$PREFIX/include/SDL2/SDL_config.h"
S="$SRC/$SDL"src
SDL_SRC=$(ls "$S"/*.c "$S"/atomic/*.c "$S"/audio/*.c "$S"/audio/dummy/*.c "$S"/audio/disk/*.c "$S"/audio/emscripten/*.c \
  "$S"/cpuinfo/*.c "$S"/dynapi/*.c "$S"/events/*.c "$S"/file/*.c "$S"/filesystem/emscripten/*.c \
  "$S"/haptic/*.c "$S"/haptic/dummy/*.c "$S"/hidapi/*.c "$S"/joystick/*.c "$S"/joystick/emscripten/*.c \
  "$S"/joystick/virtual/*.c "$S"/libm/*.c "$S"/loadso/dlopen/*.c "$S"/locale/*.c "$S"/locale/emscripten/*.c \
  "$S"/misc/*.c "$S"/misc/emscripten/*.c "$S"/power/*.c "$S"/power/emscripten/*.c "$S"/render/*.c \
  "$S"/render/software/*.c "$S"/render/opengles2/*.c "$S"/sensor/*.c "$S"/sensor/dummy/*.c "$S"/stdlib/*.c \
  "$S"/thread/*.c "$S"/thread/generic/*.c "$S"/timer/*.c "$S"/timer/unix/*.c "$S"/video/*.c \
  "$S"/video/emscripten/*.c "$S"/video/yuv2rgb/*.c 2>/dev/null)
CC=emcc FLAGS=("${CFLAGS[@]}" -I"$PREFIX/include/SDL2" -I"$S" -DUSING_GENERATED_CONFIG_H -Wno-everything)
build_lib SDL2 $SDL_SRC
: > "$WORK/empty.c"; emcc -O2 -c "$WORK/empty.c" -o "$WORK/empty.o"; emar rcs "$PREFIX/lib/libSDL2main.a" "$WORK/empty.o"

# --- FreeType: the modules a TrueType font needs --------------------------
F="$SRC/$FT"
mkdir -p "$WORK/ftconf/freetype/config"
cat > "$WORK/ftconf/freetype/config/ftmodule.h" <<'MOD'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MOD
FT_SRC="$F/src/base/ftsystem.c $F/src/base/ftinit.c $F/src/base/ftdebug.c $F/src/base/ftbase.c $F/src/base/ftbbox.c
  $F/src/base/ftglyph.c $F/src/base/ftbitmap.c $F/src/base/ftstroke.c $F/src/base/ftsynth.c $F/src/base/ftmm.c
  $F/src/autofit/autofit.c $F/src/truetype/truetype.c $F/src/sfnt/sfnt.c $F/src/smooth/smooth.c
  $F/src/raster/raster.c $F/src/psnames/psnames.c $F/src/gzip/ftgzip.c"
CC=emcc FLAGS=("${CFLAGS[@]}" -DFT2_BUILD_LIBRARY -I"$WORK/ftconf" -I"$F/include" -Wno-everything)
build_lib freetype $FT_SRC
cp -r "$F/include/freetype" "$F/include/ft2build.h" "$PREFIX/include/"
cp "$WORK/ftconf/freetype/config/ftmodule.h" "$PREFIX/include/freetype/config/ftmodule.h"

# --- SDL2_ttf --------------------------------------------------------------
CC=emcc FLAGS=("${CFLAGS[@]}" -I"$PREFIX/include/SDL2" -I"$PREFIX/include" -Wno-everything)
build_lib SDL2_ttf "$SRC/${TTF}SDL_ttf.c"
cp "$SRC/${TTF}SDL_ttf.h" "$PREFIX/include/SDL2/"

# --- SDL2_mixer: WAV only; the game's sounds are made at start -------------
M="$SRC/${MIX}src"
CC=emcc FLAGS=("${CFLAGS[@]}" -DMUSIC_WAV -I"$PREFIX/include/SDL2" -I"$SRC/${MIX}include" -I"$M" -I"$M/codecs" -Wno-everything)
build_lib SDL2_mixer "$M/mixer.c" "$M/music.c" "$M/utils.c" "$M/effect_position.c" "$M/effect_stereoreverse.c" \
  "$M/effects_internal.c" "$M/codecs/load_aiff.c" "$M/codecs/load_voc.c" "$M/codecs/music_wav.c" "$M/codecs/mp3utils.c"
cp "$SRC/${MIX}include/SDL_mixer.h" "$PREFIX/include/SDL2/"

# --- SDL2_image: PNG load and save on its own bundled decoders -------------
I="$SRC/$IMG"
CC=emcc FLAGS=("${CFLAGS[@]}" -DLOAD_PNG -DLOAD_BMP -DUSE_STBIMAGE -DSAVE_PNG -I"$PREFIX/include/SDL2" -I"$I" -Wno-everything)
build_lib SDL2_image "$I/IMG.c" "$I/IMG_png.c" "$I/IMG_bmp.c" "$I/IMG_stb.c" "$I/IMG_avif.c" "$I/IMG_gif.c" "$I/IMG_jpg.c" \
  "$I/IMG_jxl.c" "$I/IMG_lbm.c" "$I/IMG_pcx.c" "$I/IMG_pnm.c" "$I/IMG_qoi.c" "$I/IMG_svg.c" "$I/IMG_tga.c" "$I/IMG_tif.c" \
  "$I/IMG_webp.c" "$I/IMG_xcf.c" "$I/IMG_xpm.c" "$I/IMG_xv.c" "$I/IMG_xxx.c" "$I/IMG_WIC.c"
cp "$I/SDL_image.h" "$PREFIX/include/SDL2/"

# --- Box2D -----------------------------------------------------------------
B="$SRC/$B2"
CC=em++ FLAGS=(-O2 -std=c++17 -I"$B/include" -I"$B/src" -Wno-everything)
build_lib box2d $(find "$B/src" -name '*.cpp' | sort)
cp -r "$B/include/box2d" "$PREFIX/include/"

# --- SQLite: the amalgamation made by its own makefile. No WAL: the browser
# file system has no shared memory, and a rollback journal keeps every commit
# in the one file that IndexedDB stores.
Q="$SRC/$SQL"
mkdir -p "$WORK/sqlite-build"
(cd "$WORK/sqlite-build" && "$Q/configure" >/dev/null && make -s sqlite3.c >/dev/null 2>&1)
CC=emcc FLAGS=(-O2 -DSQLITE_OMIT_WAL -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -Wno-everything)
build_lib sqlite3 "$WORK/sqlite-build/sqlite3.c"
cp "$WORK/sqlite-build/sqlite3.h" "$PREFIX/include/"

# --- Dear ImGui (the debug panel) ------------------------------------------
G="$SRC/${IMGUI%/}"
CC=em++ FLAGS=(-O2 -std=c++17 -I"$G" -Wno-everything)
build_lib imgui "$G/imgui.cpp" "$G/imgui_draw.cpp" "$G/imgui_tables.cpp" "$G/imgui_widgets.cpp" "$G/imgui_demo.cpp"
mkdir -p "$PREFIX/include/imgui"
cp "$G"/*.h "$PREFIX/include/imgui/"

# --- nlohmann-json (header only) -------------------------------------------
cp -r /usr/include/nlohmann "$PREFIX/include/"
mkdir -p "$PREFIX/share/cmake"
cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"

# --- pkg-config files ------------------------------------------------------
pc() {  # name version cflags libs [requires]
  cat > "$PREFIX/lib/pkgconfig/$1.pc" <<PC
prefix=$PREFIX
Name: $1
Description: $1 for the browser build
Version: $2
Requires: ${5:-}
Cflags: $3
Libs: $4
PC
}
pc sdl2 2.26.5 "-I$PREFIX/include/SDL2 -D_REENTRANT" "-L$PREFIX/lib -lSDL2"
pc freetype2 24.1.18 "-I$PREFIX/include" "-L$PREFIX/lib -lfreetype"
pc SDL2_ttf 2.20.1 "-I$PREFIX/include/SDL2" "-L$PREFIX/lib -lSDL2_ttf -lfreetype" "sdl2"
pc SDL2_mixer 2.6.2 "-I$PREFIX/include/SDL2" "-L$PREFIX/lib -lSDL2_mixer" "sdl2"
pc SDL2_image 2.6.3 "-I$PREFIX/include/SDL2" "-L$PREFIX/lib -lSDL2_image" "sdl2"
pc box2d 2.4.1 "-I$PREFIX/include" "-L$PREFIX/lib -lbox2d"
pc imgui 1.86 "-I$PREFIX/include/imgui" "-L$PREFIX/lib -limgui"
pc sqlite3 3.40.1 "-I$PREFIX/include" "-L$PREFIX/lib -lsqlite3"
rm -rf "$WORK"
touch "$STAMP"
echo "web libraries: ready in $PREFIX"

#!/bin/sh
# A headless run must start without the window, GL, sound server and codec libraries:
# they live behind the windowed-run module. Prints what leaked in, fails if anything did.
leaked=$(ldd "$1" | grep -iE 'sdl|x11|xcb|wayland|pulse|asound|epoxy|gl|vorbis|flac|opus|mpg123|modplug|fluidsynth')
if [ -n "$leaked" ]; then
    echo "the headless executable loads:"
    echo "$leaked"
    exit 1
fi
echo "headless start: $(ldd "$1" | wc -l) libraries, none of the window's or the sound's"

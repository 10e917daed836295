#!/usr/bin/env bash
# first_frame both ways on one program: its settled look into a picture, then the time to it.
# Usage: first_frame_smoke.sh FIRST_FRAME PROGRAM   (on a display of its own)
set -euo pipefail
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$1" "$dir/settled.pam" "$2"
"$1" "$dir/settled.pam" "$2"

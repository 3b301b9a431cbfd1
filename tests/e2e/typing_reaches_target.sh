#!/usr/bin/env bash
# The harness itself: what xdotool types arrives in the target window and is read back.
source "$(dirname "$0")/lib.sh"

e2e_start_target plain-target
e2e_type "hello world"
e2e_expect_text plain-target "hello world"

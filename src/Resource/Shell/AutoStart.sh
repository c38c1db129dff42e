#!/bin/sh
#V1.0.11
# Starts the analyser program. Before that it installs a replacement program
# from a service USB stick or a staged upgrade, but only when its MD5 sum
# matches the sum in the check file next to it, and applies a staged root
# file system with it.
#
# An install never leaves a damaged program in place: the program is copied
# beside the installed one, checked, and only then renamed over it. A staged
# upgrade that cannot be installed stays staged for the next start, and its
# firmware waits aside meanwhile, so that the old program does not flash it.
#
# The folders follow the program's own overrides:
#   TQ310_ROOT     the application folder (default /root/TQ310)
#   TQ310_SYSROOT  prefix of device and system paths (default empty)
# TQ310_AUTOSTART_SLEEP replaces every pause (seconds) when set.

ROOT=${TQ310_ROOT:-/root/TQ310}
SYS=${TQ310_SYSROOT:-}
APP="$ROOT/TQ310"
UPGRADE="$ROOT/Upgrade"
# Beside the program, so that one rename puts the copy in place.
NEW_APP="$ROOT/TQ310.new"
# The program flashes MCU at its start whenever it is there; MCU_HELD is
# where the firmware waits until the program it came with is installed.
MCU="$UPGRADE/TQ310_MCU.bin"
MCU_HELD="$UPGRADE/TQ310_MCU.bin.held"
CR=$(printf '\r')

pause() {
    sleep "${TQ310_AUTOSTART_SLEEP:-$1}"
}

# sum_of CHECKFILE: prints the TQ310_MD5 value of a check file, or nothing
# when the file holds none. The file is text: it is never run and its value
# never expanded. It holds a value when it is at most 4096 bytes long, holds
# no NUL byte and exactly one line that begins with "TQ310_MD5=", and the
# rest of that line, less a CR at its end, is 32 lower-case hex digits. The
# program reads the file by the same rules.
sum_of() {
    [ -f "$1" ] || return 0
    size=$(wc -c < "$1")
    [ "$((size))" -le 4096 ] || return 0
    # The shell's read drops NUL bytes, so they are counted apart.
    plain=$(tr -d '\000' < "$1" | wc -c)
    [ "$((plain))" -eq "$((size))" ] || return 0
    lines=0
    value=""
    while IFS= read -r line || [ -n "$line" ]; do
        case "$line" in
            TQ310_MD5=*)
                lines=$((lines + 1))
                value=${line#TQ310_MD5=}
                value=${value%"$CR"}
                ;;
        esac
    done < "$1"
    [ "$lines" -eq 1 ] || return 0
    case "$value" in
        *[!0123456789abcdef]*) return 0 ;;
    esac
    [ "${#value}" -eq 32 ] || return 0
    printf '%s\n' "$value"
}

# md5_of FILE: prints the MD5 sum of FILE, or nothing.
md5_of() {
    [ -f "$1" ] || return 0
    # From standard input: for some file names md5sum starts its line with
    # a backslash.
    sum=$(md5sum < "$1") || return 0
    printf '%s\n' "${sum%% *}"
}

# md5_matches FILE CHECKFILE: the MD5 sum of FILE equals the TQ310_MD5 value
# of CHECKFILE, which is left in $expected.
md5_matches() {
    calc=$(md5_of "$1")
    expected=$(sum_of "$2")
    echo "calcMd5:$calc"
    echo "chkMd5:$expected"
    [ -n "$expected" ] && [ "$calc" = "$expected" ]
}

# copy_program FILE SUM: copies FILE to NEW_APP; true when the copy is whole
# and executable. Whatever a failed copy wrote (a full disk, a refused or a
# damaged read) is removed again.
copy_program() {
    if cp -f "$1" "$NEW_APP" && [ "$(md5_of "$NEW_APP")" = "$2" ] && chmod +x "$NEW_APP"; then
        return 0
    fi
    echo "copy TQ310 failed"
    rm -f "$NEW_APP"
    return 1
}

# apply_staged SUM: installs the staged program (whose sum is SUM) and the
# staged tree. The firmware goes aside first; the program is copied and
# checked and the tree copied over "/" while the old program is still in
# place; then the program is renamed into place and the firmware put back.
# False at the first step that fails: the old program stays, unless only the
# firmware could not be put back.
apply_staged() {
    # Firmware that cannot be set aside stays in place and the install goes
    # on: should it then fail, the old program flashes the firmware, but
    # giving up here would always let it.
    if [ -f "$MCU" ]; then
        mv -f "$MCU" "$MCU_HELD" || echo "hold TQ310_MCU.bin failed"
    fi
    copy_program "$UPGRADE/TQ310" "$1" || return 1
    if [ -d "$UPGRADE/rootfs" ]; then
        echo "Upgrade rootfs"
        # Hidden entries at its top are no part of the tree ("*" skips them).
        for entry in "$UPGRADE/rootfs"/*; do
            if [ -e "$entry" ] || [ -L "$entry" ]; then
                if ! cp -rf "$entry" "$SYS/"; then
                    echo "copy rootfs failed"
                    rm -f "$NEW_APP"
                    return 1
                fi
            fi
        done
    fi
    if ! mv -f "$NEW_APP" "$APP"; then
        rm -f "$NEW_APP"
        return 1
    fi
    if [ -f "$MCU_HELD" ] && [ ! -e "$MCU" ]; then
        mv -f "$MCU_HELD" "$MCU" || return 1
    fi
    return 0
}

echo "Start AutoStart.sh"
pause 5

# Through PATH (env), so that the system's kill is used, not the shell's.
for pid in $(pidof TQ310); do
    env kill -9 "$pid"
done

usb=""
if [ -f "$SYS/mnt/usb/sda1/TQ310Admin/TQ310" ]; then
    echo "usbPath1"
    usb="$SYS/mnt/usb/sda1/TQ310Admin"
elif [ -f "$SYS/mnt/usb/sdb1/TQ310Admin/TQ310" ]; then
    echo "usbPath2"
    usb="$SYS/mnt/usb/sdb1/TQ310Admin"
elif [ -f "$SYS/mnt/usb/sdc1/TQ310Admin/TQ310" ]; then
    echo "usbPath3"
    usb="$SYS/mnt/usb/sdc1/TQ310Admin"
fi

# What a cut short copy left.
if [ -e "$NEW_APP" ]; then
    rm -f "$NEW_APP"
fi

if [ -n "$usb" ]; then
    if md5_matches "$usb/TQ310" "$usb/MD5"; then
        if copy_program "$usb/TQ310" "$expected" && mv -f "$NEW_APP" "$APP"; then
            sync
        fi
        pause 1
    else
        echo "TQ310 file error"
    fi
elif [ -f "$UPGRADE/TQ310" ]; then
    echo "check md5"
    if md5_matches "$UPGRADE/TQ310" "$UPGRADE/MD5"; then
        echo "Upgrade TQ310"
        if apply_staged "$expected"; then
            # Everything installed reaches the disk before anything staged
            # goes; the staged program goes last, as it is what makes the
            # next start install again.
            sync
            pause 5
            if [ -d "$UPGRADE/rootfs" ]; then
                echo "delete rootfs"
                rm -rf "$UPGRADE/rootfs"
            fi
            echo "delete TQ310"
            rm -f "$UPGRADE/TQ310"
            sync
        else
            # Kept for the next start.
            echo "Upgrade TQ310 failed"
            sync
        fi
    else
        echo "TQ310 file error"
        # Hidden entries at its top are kept ("*" skips them).
        for entry in "$UPGRADE"/*; do
            if [ -e "$entry" ] || [ -L "$entry" ]; then
                rm -rf "$entry"
            fi
        done
        sync
    fi
fi

if [ -f "$SYS/qt5.9.sh" ]; then
    . "$SYS/qt5.9.sh"
fi

if [ ! -f "$SYS/etc/pointercal" ]; then
    ts_calibrate
    reboot
fi

export LD_LIBRARY_PATH="$ROOT/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

ulimit -c unlimited
if [ -d "$SYS/proc/sys/kernel" ]; then
    echo "$ROOT/Dump/dump-%e-%t" > "$SYS/proc/sys/kernel/core_pattern"
fi

echo "Start TQ310"
chmod +x "$APP"
"$APP" &

#!/bin/sh
#V1.0.10
# Starts the analyser program. Before that it installs a replacement program
# from a service USB stick or a staged upgrade, but only when its MD5 sum
# matches the sum in the check file next to it, and applies a staged root
# file system with it.
#
# The folders follow the program's own overrides:
#   TQ310_ROOT     the application folder (default /root/TQ310)
#   TQ310_SYSROOT  prefix of device and system paths (default empty)
# TQ310_AUTOSTART_SLEEP replaces every pause (seconds) when set.

ROOT=${TQ310_ROOT:-/root/TQ310}
SYS=${TQ310_SYSROOT:-}
APP="$ROOT/TQ310"
UPGRADE="$ROOT/Upgrade"

pause() {
    sleep "${TQ310_AUTOSTART_SLEEP:-$1}"
}

# md5_matches FILE CHECKFILE: the MD5 sum of FILE equals the TQ310_MD5 value
# of CHECKFILE. The check file is read as text, never run.
md5_matches() {
    file=$1
    check=$2
    calc=""
    expected=""
    if [ -f "$file" ]; then
        set -- $(md5sum "$file")
        calc=${1:-}
    fi
    if [ -f "$check" ]; then
        # As the shell reads an assignment: leading blanks do not count, and
        # a file written with CR LF line ends holds the same values.
        cr=$(printf '\r')
        while read -r line || [ -n "$line" ]; do
            line=${line%"$cr"}
            case "$line" in
                TQ310_MD5=*|export\ TQ310_MD5=*)
                    value=${line#*TQ310_MD5=}
                    value=$(printf '%s' "$value" | tr -d "\"'\r")
                    set -- $value
                    expected=${1:-}
                    break
                    ;;
            esac
        done < "$check"
    fi
    echo "calcMd5:$calc"
    echo "chkMd5:$expected"
    [ -n "$calc" ] && [ "$calc" = "$expected" ]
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

if [ -n "$usb" ]; then
    if md5_matches "$usb/TQ310" "$usb/MD5"; then
        cp -f "$usb/TQ310" "$APP"
        pause 1
        chmod +x "$APP"
    else
        echo "TQ310 file error"
    fi
elif [ -f "$UPGRADE/TQ310" ]; then
    echo "check md5"
    if md5_matches "$UPGRADE/TQ310" "$UPGRADE/MD5"; then
        echo "Upgrade TQ310"
        cp -f "$UPGRADE/TQ310" "$APP"
        if [ -d "$UPGRADE/rootfs" ]; then
            echo "Upgrade rootfs"
            # Hidden entries at its top are no part of the tree ("*" skips them).
            for entry in "$UPGRADE/rootfs"/*; do
                if [ -e "$entry" ] || [ -L "$entry" ]; then
                    cp -rf "$entry" "$SYS/"
                fi
            done
        fi
        sync
        pause 5
        echo "delete TQ310"
        rm -f "$UPGRADE/TQ310"
        if [ -d "$UPGRADE/rootfs" ]; then
            echo "delete rootfs"
            rm -rf "$UPGRADE/rootfs"
        fi
        sync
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

# shellcheck shell=bash
# Throw-away signing keys for the release tests (sourced): a CA with certificates for code
# signing and time stamping (openssl), a .p12 of a certificate and a key, and a time-stamp
# server on this machine (openssl ts behind Python's HTTP server).

# make_test_ca KEYS: the folder KEYS with the CA (ca.pem, ca.key) and extensions.cnf, whose
# sections code_signing, time_stamping and no_code_signing the certificates take.
make_test_ca() {
    local keys=$1
    mkdir -p "$keys"
    cat >"$keys/extensions.cnf" <<'EXTENSIONS'
[req]
distinguished_name = name
prompt = no
[name]
CN = Orvik Test CA
[ca]
basicConstraints = critical, CA:true
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[code_signing]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[time_stamping]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature
extendedKeyUsage = critical, timeStamping
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[tsa]
default_tsa = tsa_config
[tsa_config]
serial = $dir/serial
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_alg = sha256
[no_code_signing]
basicConstraints = critical, CA:false
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
EXTENSIONS
    sed -i "s|\$dir|$keys|" "$keys/extensions.cnf"
    echo 01 >"$keys/serial"
    openssl req -x509 -config "$keys/extensions.cnf" -extensions ca -newkey rsa:2048 -nodes \
        -days 800 -keyout "$keys/ca.key" -out "$keys/ca.pem" 2>/dev/null
}
# make_certificate KEYS NAME SECTION [DAYS [SHIFT]]: NAME.key and NAME.pem, signed by the CA
# with the extensions of SECTION, valid for DAYS (2) from SHIFT (faketime's offset, e.g.
# -400d; none: now).
make_certificate() {
    local keys=$1 name=$2 section=$3 days=${4:-2} shift=${5:-+0d}
    openssl req -newkey rsa:2048 -nodes -subj "/CN=Orvik Test $name" \
        -keyout "$keys/$name.key" -out "$keys/$name.csr" 2>/dev/null
    faketime -f "$shift" openssl x509 -req -days "$days" -in "$keys/$name.csr" -CA "$keys/ca.pem" \
        -CAkey "$keys/ca.key" -CAcreateserial -extfile "$keys/extensions.cnf" \
        -extensions "$section" -out "$keys/$name.pem" 2>/dev/null
}
# make_pkcs12 KEYS NAME [KEY-NAME]: NAME.p12 of NAME.pem and the key KEY-NAME.key (NAME's),
# with the CA, under the password in KEYS/password.
make_pkcs12() {
    local keys=$1 name=$2 key=${3:-$2}
    [ -s "$keys/password" ] || printf 'a throw-away password\n' >"$keys/password"
    openssl pkcs12 -export -inkey "$keys/$key.key" -in "$keys/$name.pem" \
        -certfile "$keys/ca.pem" -passout "file:$keys/password" -out "$keys/$name.p12"
}
# make_gpg_key: makes the GnuPG home GNUPGHOME names, with a signing key without a
# passphrase, valid for a day, and prints the key's fingerprint.
make_gpg_key() {
    mkdir -m 700 "$GNUPGHOME"
    gpg --batch --quiet --pinentry-mode loopback --passphrase '' \
        --quick-generate-key "Orvik release test <release-test@orvik.invalid>" ed25519 sign 1d 2>/dev/null
    gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { print $10; exit }'
}
# start_time_stamp_server KEYS PORT-FILE: a time-stamp server in the background (its PID in
# time_stamp_server), each request answered by openssl ts with time_stamping.key; its port
# is written to PORT-FILE.
start_time_stamp_server() {
    local keys=$1 port_file=$2
    cat >"$keys/tsa.py" <<'SERVER'
import http.server, subprocess, sys, tempfile, os
keys = sys.argv[1]
class TimeStamps(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers["Content-Length"]))
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "query"), "wb") as file:
                file.write(query)
            subprocess.run(["openssl", "ts", "-reply", "-config", keys + "/extensions.cnf",
                            "-section", "tsa_config", "-queryfile", folder + "/query",
                            "-inkey", keys + "/time_stamping.key",
                            "-signer", keys + "/time_stamping.pem",
                            "-chain", keys + "/ca.pem", "-out", folder + "/reply"],
                           check=True, capture_output=True)
            with open(os.path.join(folder, "reply"), "rb") as file:
                reply = file.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)
    def log_message(self, *arguments):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), TimeStamps)
with open(sys.argv[2], "w") as file:
    file.write(str(server.server_port))
server.serve_forever()
SERVER
    python3 "$keys/tsa.py" "$keys" "$port_file" &
    # shellcheck disable=SC2034  # the caller's, to end it
    time_stamp_server=$!
    wait_until "the time-stamp server" 30 test -s "$port_file"
}
# make_mismatched_pkcs12 KEYS NAME: NAME.p12, a code-signing certificate (an EC key's, signed
# by the CA) with another EC key. openssl and Python's cryptography refuse to pack such a
# pair, so the other key's numbers are written over the certificate's key in an unencrypted
# .p12 (its password is then not needed to open it).
make_mismatched_pkcs12() {
    local keys=$1 name=$2
    openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$keys/$name.key"
    openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$keys/$name.other.key"
    openssl req -new -key "$keys/$name.key" -subj "/CN=Orvik Test $name" -out "$keys/$name.csr"
    openssl x509 -req -days 2 -in "$keys/$name.csr" -CA "$keys/ca.pem" -CAkey "$keys/ca.key" \
        -CAcreateserial -extfile "$keys/extensions.cnf" -extensions code_signing \
        -out "$keys/$name.pem" 2>/dev/null
    [ -s "$keys/password" ] || printf 'a throw-away password\n' >"$keys/password"
    openssl pkcs12 -export -inkey "$keys/$name.key" -in "$keys/$name.pem" -keypbe NONE \
        -certpbe NONE -nomac -passout "file:$keys/password" -out "$keys/$name.p12"
    python3 - "$keys/$name" <<'SWAP'
import sys
from cryptography.hazmat.primitives import serialization
name = sys.argv[1]
def key(path):
    with open(path, "rb") as file:
        return serialization.load_pem_private_key(file.read(), None)
def numbers(key):  # the private number and the public point, as the key's bag stores them
    return (key.private_numbers().private_value.to_bytes(32, "big"),
            key.public_key().public_bytes(serialization.Encoding.X962,
                                          serialization.PublicFormat.UncompressedPoint))
(private, public), (other_private, other_public) = numbers(key(name + ".key")), numbers(key(name + ".other.key"))
with open(name + ".p12", "rb") as file:
    pkcs12 = file.read()
at = pkcs12.index(private)
public_at = pkcs12.index(public, at)  # the key's copy of its public point, not the certificate's
pkcs12 = (pkcs12[:at] + other_private + pkcs12[at + len(private):public_at] + other_public
          + pkcs12[public_at + len(public):])
with open(name + ".p12", "wb") as file:
    file.write(pkcs12)
SWAP
}

// Chebyshev segments: the fit of one coordinate on one interval and its
// value, as the precise ephemeris stores and evaluates them.

// The N Chebyshev nodes of [-1, 1], x_k = cos(pi (k + 1/2) / N).
export function Nodes(n) {
  const x = new Float64Array(n);
  for (let k = 0; k < n; ++k) x[k] = Math.cos(Math.PI * (k + 0.5) / n);
  return x;
}

// Coefficients c_0..c_{N-1} of the values f_k at the nodes, c_0 already
// halved, so that f(x) = sum c_j T_j(x).
export function Fit(values) {
  const n = values.length;
  const c = new Float64Array(n);
  for (let j = 0; j < n; ++j) {
    let s = 0;
    for (let k = 0; k < n; ++k) s += values[k] * Math.cos(Math.PI * j * (k + 0.5) / n);
    c[j] = (2 / n) * s;
  }
  c[0] /= 2;
  return c;
}

// sum c_j T_j(x) by Clenshaw's recurrence.
export function Evaluate(c, offset, n, x) {
  let b1 = 0, b2 = 0;
  for (let j = n - 1; j >= 1; --j) {
    const b = 2 * x * b1 - b2 + c[offset + j];
    b2 = b1;
    b1 = b;
  }
  return x * b1 - b2 + c[offset];
}

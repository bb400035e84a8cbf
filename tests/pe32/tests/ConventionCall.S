// pe32_convention_call(function, args, count, misalign, removed): calls `function` as the runner's
// trampoline does (the words pushed, the stack `misalign` bytes below a 16-byte boundary at the
// call) and stores at `removed` how many bytes of arguments the callee took off the stack: 4 *
// count for a standard call routine, 0 for a C one. EDX:EAX are left as the callee returned them.
    .text
    .globl pe32_convention_call
    .type pe32_convention_call, @function
pe32_convention_call:
    push %ebp
    mov %esp, %ebp
    push %ebx
    push %esi
    push %edi
    mov 12(%ebp), %esi
    mov 16(%ebp), %ecx
    mov %esp, %ebx
    lea 0(,%ecx,4), %edi
    sub %edi, %ebx
    and $-16, %ebx
    sub 20(%ebp), %ebx
    mov %ebx, %esp
    mov %esp, %edi
    cld
    rep movsl
    mov 8(%ebp), %ecx
    call *%ecx
    mov %esp, %ecx
    sub %ebx, %ecx
    mov 24(%ebp), %esi
    mov %ecx, (%esi)
    lea -12(%ebp), %esp
    pop %edi
    pop %esi
    pop %ebx
    pop %ebp
    ret
    .size pe32_convention_call, . - pe32_convention_call

    .section .note.GNU-stack, "", @progbits
